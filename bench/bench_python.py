#!/usr/bin/python3
"""The Python module on 1,000,000 rows from numpy arrays, against numpy code
of the same formulas, side by side in one run. Prints one row per program:
the module's time (best of several runs), its goal, numpy's time and the
ratio. Then a filmdry sweep of 1,000 cases (--sweep-cases N for another
count) on a LocalCluster of 2 workers, started before the clock, against the
same sweep on the local cores (--no-sweep leaves it out). Run by
scripts/bench.sh with PYTHONPATH at the build's python folder."""

import argparse
import sys
import time

import numpy as np

import solventsuite

ROWS = 1_000_000
GOALS_MS = {"phimix": 20.0, "freevol": 100.0, "boilmix": 600.0}
LEAST_RATIO = 3.0


def phimix_numpy(c1, c2, rho1=0.86, rho2=0.88, rho_p=1.083):
    V1 = c1 / rho1
    V2 = c2 / rho2
    Vs = V1 + V2
    cp = (1.0 - Vs) * rho_p
    m = (c1 + c2) + cp
    Vp = cp / rho_p
    S = Vs + Vp
    return cp, c1 / m, c2 / m, cp / m, V1 / S, V2 / S, Vp / S


def freevol_numpy(t, omega1, m1=92.13, v1_star=0.917, k11_gamma=0.00145, k21_minus_tg1=-86.32, d0=0.000482,
                  m2j=163.6, v2_star=0.85, k12_gamma=0.000582, k22_minus_tg2=-327.0, chi=0.354, e=0.0, rho_s=0.85,
                  rho_p=1.0):
    xi_v2_star = (m1 * v1_star) / (m2j * v2_star) * v2_star
    TK = t + 273.0
    A = d0 * np.exp(-e / (0.001987 * TK))
    omega2 = 1.0 - omega1
    N = omega1 * v1_star + omega2 * xi_v2_star
    F = omega1 * k11_gamma * (TK + k21_minus_tg1) + omega2 * k12_gamma * (TK + k22_minus_tg2)
    D1 = A * np.exp(-N / F)
    solvent = omega1 / rho_s
    phi1 = solvent / (solvent + omega2 / rho_p)
    return (1.0 - phi1) ** 2 * D1 * (1.0 - 2.0 * chi * phi1), D1


def boilmix_numpy(phi1, phi2, chi13=0.354, chi23=0.34, chi12=1.0, a1=6.95464, b1=1344.8, c1=219.482, a2=6.99514,
                  b2=1202.29, c2=226.25, m1=92.13, m2=72.11, rho1=0.86, rho2=0.88):
    """The same search, vectorized: a 10-degree walk from 80 degrees C to the
    crossing of 760 mmHg, then false position to within 1E-4 of it."""
    phi3 = 1.0 - (phi1 + phi2)
    V1, V2 = m1 / rho1, m2 / rho2
    R1 = 1 - phi1 - V1 / V2 * phi2 + (chi12 * phi2 + chi13 * phi3) * (phi2 + phi3) - V1 / V2 * chi23 * phi2 * phi3
    R2 = 1 - phi2 - V2 / V1 * phi1 + (chi12 * phi1 + chi23 * phi3) * (phi1 + phi3) - V2 / V1 * chi13 * phi1 * phi3
    k1, k2 = phi1 * np.exp(R1), phi2 * np.exp(R2)

    def pressure(T, rows):
        """The total pressure of rows `rows` at their temperatures T."""
        return k1[rows] * 10.0 ** (a1 - b1 / (T + c1)) + k2[rows] * 10.0 ** (a2 - b2 / (T + c2))

    every = np.arange(phi1.size)
    lo = np.full(phi1.shape, 80.0)
    p_lo = pressure(lo, every)
    step = np.where(p_lo < 760.0, 10.0, -10.0)
    hi, p_hi = lo.copy(), p_lo.copy()
    walking = every
    while walking.size:
        T = hi[walking] + step[walking]
        p = pressure(T, walking)
        crossed = (p - 760.0) * (p_hi[walking] - 760.0) <= 0.0
        lo[walking], p_lo[walking] = hi[walking], p_hi[walking]
        hi[walking], p_hi[walking] = T, p
        walking = walking[~crossed]
    T = lo.copy()
    refining = every
    for _ in range(200):
        if not refining.size:
            break
        i = refining
        Tn = lo[i] + (760.0 - p_lo[i]) * (hi[i] - lo[i]) / (p_hi[i] - p_lo[i])
        p = pressure(Tn, i)
        T[i] = Tn
        same_side = (p - 760.0) * (p_lo[i] - 760.0) > 0.0
        lo[i[same_side]], p_lo[i[same_side]] = Tn[same_side], p[same_side]
        hi[i[~same_side]], p_hi[i[~same_side]] = Tn[~same_side], p[~same_side]
        refining = i[np.abs(p - 760.0) > 760.0 * 1e-4]
    return phi3, T


def best_ms(function, *args, repeat=5):
    best = float("inf")
    for _ in range(repeat):
        start = time.perf_counter()
        function(*args)
        best = min(best, time.perf_counter() - start)
    return best * 1e3


def sweep_on_a_cluster(cases):
    """Seconds of the sweep on the local cores and on a 2-worker LocalCluster."""
    import distributed

    from solventsuite import filmdry

    side = round(cases ** (1 / 3))
    grid = {"t_air": np.linspace(60, 120, side), "thickness": np.linspace(20, 80, side),
            "omega1": np.linspace(0.3, 0.7, max(1, cases // (side * side)))}
    start = time.perf_counter()
    local = filmdry.sweep(grid)
    local_s = time.perf_counter() - start
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, host="127.0.0.1", dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        client.run(lambda: None)  # the workers are up
        start = time.perf_counter()
        clustered = filmdry.sweep(grid, client=client)
        cluster_s = time.perf_counter() - start
    assert np.array_equal(local["dry_time_s"], clustered["dry_time_s"], equal_nan=True)
    return len(local["status"]), local_s, cluster_s


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sweep-cases", type=int, default=1000)
    parser.add_argument("--no-sweep", action="store_true")
    options = parser.parse_args()
    rng = np.random.default_rng(7)
    inputs = {
        "phimix": (rng.uniform(0.05, 0.35, ROWS), rng.uniform(0.05, 0.35, ROWS)),
        "freevol": (rng.uniform(30.0, 90.0, ROWS), rng.uniform(0.05, 0.7, ROWS)),
        "boilmix": (rng.uniform(0.1, 0.5, ROWS), rng.uniform(0.1, 0.4, ROWS)),
    }
    ours = {"phimix": solventsuite.phimix, "freevol": solventsuite.freevol, "boilmix": solventsuite.boilmix}
    theirs = {"phimix": phimix_numpy, "freevol": freevol_numpy, "boilmix": boilmix_numpy}
    checked = {"phimix": ("phip", 6), "freevol": ("D_cm2_s", 0), "boilmix": ("T_C", 1)}
    failed = False
    print(f"{'python, 1,000,000 rows':<28} {'module':>10} {'goal':>8} {'numpy':>10} {'ratio':>7}")
    for program in ("phimix", "freevol", "boilmix"):
        args = inputs[program]
        repeat = 3 if program == "boilmix" else 7
        # Both compute the same numbers: the comparison is fair.
        column, index = checked[program]
        assert np.allclose(ours[program](*args)[column], theirs[program](*args)[index], rtol=1e-3, equal_nan=True)
        module_ms = best_ms(ours[program], *args, repeat=repeat)
        numpy_ms = best_ms(theirs[program], *args, repeat=repeat)
        ratio = numpy_ms / module_ms
        ok = module_ms <= GOALS_MS[program] and ratio >= LEAST_RATIO
        failed |= not ok
        print(f"{program:<28} {module_ms:8.1f} ms {GOALS_MS[program]:5.0f} ms {numpy_ms:8.1f} ms {ratio:6.1f}x"
              f"{'' if ok else '  (goal missed)'}")
    if not options.no_sweep:
        cases, local_s, cluster_s = sweep_on_a_cluster(options.sweep_cases)
        ok = cluster_s <= 1.3 * local_s
        failed |= not ok
        print(f"filmdry sweep, {cases} cases: local cores {local_s:.1f} s, 2-worker LocalCluster {cluster_s:.1f} s "
              f"({cluster_s / local_s:.2f}x, goal 1.3x){'' if ok else '  (goal missed)'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
