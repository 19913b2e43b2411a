#!/usr/bin/python3
"""Reference calculation of a film drying on a coating line.

Solves the drying model of the README's "filmdry: a film drying in an oven"
section (solvent fraction u = phi1/phi2 on the polymer-fixed coordinate xi,
one lumped temperature of film and substrate, evaporation into the air,
freevol's free-volume D) through an oven of zones the web crosses at a line
speed, with the state carried unchanged from one zone to the next. Besides
the README's columns it follows the blister margin B, the skin index S and
the residual solvent, and searches the fastest line speed whose exit meets
the residual limits without blistering or overheating the substrate.

It is written from the README's equations alone, as an independent check of
filmdry's C++ model: its own vertex-centred finite volumes on a mesh graded
toward the surface (arithmetic mean of K at faces), scipy's BDF with a
sparse Jacobian (analytic, but for K's derivatives, taken by central
differences) and event functions.

Run (numpy and scipy, e.g. Debian's python3-scipy):

    /usr/bin/python3 tests/filmdry/reference/coating_line.py [case ...]

with no case for all of them (worked, blister, staged, split, window,
readme, bench; `--mesh-study` runs the worked example on 81 to 1281 nodes); `--nodes N` and `--rtol R` set the mesh and
tolerance of the base run (each case is also rerun on twice the nodes and a
tenth of the tolerance). The cases and their figures are written up in
coating_line_results.md next to this file.
"""

import argparse
import math
import sys

import numpy as np
import scipy.sparse as sp
from scipy.integrate import solve_ivp
from scipy.optimize import minimize_scalar

# The worked example: the keys and values of
# packaging/examples/worked-example.filmdry.
WORKED_EXAMPLE = dict(
    m1=92.13, rho_s=0.85,
    antoine_a=6.95464, antoine_b=1344.8, antoine_c=219.482,
    latent_heat=360.0,
    v1_star=0.917, k11_gamma=0.00145, k21_minus_tg1=-86.32,
    m2j=163.6, rho_p=1.0, v2_star=0.85, k12_gamma=0.000582,
    k22_minus_tg2=-327.0, chi=0.354, d0=0.000482, e=0.0,
    thickness=50.0, omega1=0.5, cp_film=1.7,
    substrate_thickness=100.0, rho_substrate=1.39, cp_substrate=1.17,
    t_film=25.0,
    t_air=80.0, p1_air=0.0, h_top=30.0, h_bottom=30.0, k_gas=1.3,
    isothermal=False, t_end=600.0, target_omega1=0.1,
)

AIR_KEYS = ("t_air", "h_top", "h_bottom", "k_gas", "p1_air")

R_GAS = 62363.6        # cm³·mmHg/(mol·K), the README's evaporation law
R_KCAL = 0.001987      # kcal/(mol·K), freevol's formula
P_AMBIENT = 760.0      # mmHg, the blister margin's ambient pressure
KELVIN_D = 273.0       # freevol's T [K] = T [°C] + 273
KELVIN_GAS = 273.15    # the evaporation law's t_air + 273.15


class Film:
    """The film's mesh and model for one set of parameters."""

    def __init__(self, p, nodes=161, ratio=300.0):
        self.p = p
        self.n = nodes
        rs, rp = p["rho_s"], p["rho_p"]
        w1 = p["omega1"]
        phi1_0 = (w1 / rs) / (w1 / rs + (1.0 - w1) / rp)
        self.phi2_0 = 1.0 - phi1_0
        self.u0 = phi1_0 / self.phi2_0
        self.L0 = p["thickness"] * 1e-4                 # cm
        self.xiL = self.L0 * self.phi2_0                # cm of polymer
        # nodes-1 spacings shrinking geometrically toward the surface, the
        # widest 'ratio' times the narrowest
        m = nodes - 1
        q = ratio ** (-1.0 / (m - 1))
        h = q ** np.arange(m)
        self.h = h * self.xiL / h.sum()
        self.xi = np.concatenate(([0.0], np.cumsum(self.h)))
        self.xi[-1] = self.xiL
        V = np.zeros(nodes)
        V[:-1] += self.h / 2
        V[1:] += self.h / 2
        self.V = V                                      # control volumes [cm]
        self.m_polymer = rp * self.xiL                  # g/cm²
        self.solvent0 = rs * self.u0 * self.xiL         # g/cm²
        self.c_sub = p["rho_substrate"] * p["cp_substrate"] * p["substrate_thickness"] * 1e-4
        self.xi_ratio = p["m1"] * p["v1_star"] / (p["m2j"] * p["v2_star"])

    # --- properties -------------------------------------------------------
    def psat(self, T):
        p = self.p
        return 10.0 ** (p["antoine_a"] - p["antoine_b"] / (p["antoine_c"] + T))

    def dpsat_dT(self, T):
        p = self.p
        return self.psat(T) * math.log(10.0) * p["antoine_b"] / (p["antoine_c"] + T) ** 2

    def activity(self, phi1):
        phi2 = 1.0 - phi1
        return phi1 * np.exp(phi2 + self.p["chi"] * phi2 ** 2)

    def dactivity_dphi1(self, phi1):
        phi2 = 1.0 - phi1
        chi = self.p["chi"]
        return np.exp(phi2 + chi * phi2 ** 2) * (1.0 - phi1 * (1.0 + 2.0 * chi * phi2))

    def omega1_of_u(self, u):
        rs, rp = self.p["rho_s"], self.p["rho_p"]
        return rs * u / (rs * u + rp)

    def K(self, u, T):
        """K = D/(1+u)² [cm²/s] at nodes u and film temperature T [°C]."""
        p = self.p
        w1 = self.omega1_of_u(u)
        w2 = 1.0 - w1
        phi1 = u / (1.0 + u)
        TK = T + KELVIN_D
        fv = (w1 * p["k11_gamma"] * (TK + p["k21_minus_tg1"])
              + w2 * p["k12_gamma"] * (TK + p["k22_minus_tg2"]))
        need = w1 * p["v1_star"] + w2 * self.xi_ratio * p["v2_star"]
        pos = fv > 0.0
        with np.errstate(divide="ignore", over="ignore", invalid="ignore"):
            expo = np.where(pos, -need / np.where(pos, fv, 1.0), -np.inf)
            D1 = p["d0"] * math.exp(-p["e"] / (R_KCAL * TK)) * np.exp(expo)
        D = D1 * (1.0 - phi1) ** 2 * (1.0 - 2.0 * p["chi"] * phi1)
        return D / (1.0 + u) ** 2

    def dK(self, u, T):
        """K and its derivatives by u and T, by a central difference."""
        du = 1e-6 * np.maximum(u, 1e-8)
        Kp = self.K(u + du, T)
        Km = self.K(np.maximum(u - du, 0.0), T)
        Ku = (Kp - Km) / (u + du - np.maximum(u - du, 0.0))
        dT = 1e-4
        KT = (self.K(u, T + dT) - self.K(u, T - dT)) / (2 * dT)
        return self.K(u, T), Ku, KT

    def flux(self, u_surface, T, air, phi1=None):
        """n1 [g/(cm²·s)] with the surface's phi1 (or the given phi1)."""
        p = self.p
        if phi1 is None:
            phi1 = u_surface / (1.0 + u_surface)
        a1 = self.activity(phi1)
        return air["k_gas"] * p["m1"] * (a1 * self.psat(T) - air["p1_air"]) / (
            R_GAS * (air["t_air"] + KELVIN_GAS))

    # --- summaries ---------------------------------------------------------
    def solvent_volume(self, u):
        return float(self.V @ u)

    def heat_capacity(self, u):
        p = self.p
        return (p["rho_p"] * p["cp_film"] * self.xiL
                + p["rho_s"] * p["cp_film"] * self.solvent_volume(u) + self.c_sub)

    # --- the system --------------------------------------------------------
    def rhs(self, t, y, air):
        n = self.n
        u = y[:n]
        T = y[n]
        K = self.K(u, T)
        Kf = 0.5 * (K[:-1] + K[1:])
        F = Kf * (u[1:] - u[:-1]) / self.h
        n1 = self.flux(u[-1], T, air)
        dudt = np.zeros(n)
        dudt[:-1] += F
        dudt[1:] -= F
        dudt[-1] -= n1 / self.p["rho_s"]
        dudt /= self.V
        dy = np.empty(n + 2)
        dy[:n] = dudt
        if self.p["isothermal"]:
            dy[n] = 0.0
        else:
            q = (air["h_top"] + air["h_bottom"]) * 1e-4 * (air["t_air"] - T)
            dy[n] = (q - self.p["latent_heat"] * n1) / self.heat_capacity(u)
        dy[n + 1] = n1
        return dy

    def jac(self, t, y, air):
        n = self.n
        p = self.p
        u = y[:n]
        T = y[n]
        K, Ku, KT = self.dK(u, T)
        h = self.h
        g = (u[1:] - u[:-1]) / h
        Kf = 0.5 * (K[:-1] + K[1:])
        # F_j (face between node j and j+1)
        dF_dl = 0.5 * Ku[:-1] * g - Kf / h
        dF_dr = 0.5 * Ku[1:] * g + Kf / h
        dF_dT = 0.5 * (KT[:-1] + KT[1:]) * g
        # surface flux
        phi1s = u[-1] / (1.0 + u[-1])
        cg = air["k_gas"] * p["m1"] / (R_GAS * (air["t_air"] + KELVIN_GAS))
        a1s = self.activity(phi1s)
        dn1_du = cg * self.dactivity_dphi1(phi1s) * self.psat(T) / (1.0 + u[-1]) ** 2
        dn1_dT = cg * a1s * self.dpsat_dT(T)
        n1 = cg * (a1s * self.psat(T) - air["p1_air"])
        diag = np.zeros(n)
        lower = np.zeros(n - 1)   # d f_{j+1} / d u_j
        upper = np.zeros(n - 1)   # d f_j / d u_{j+1}
        colT = np.zeros(n)
        # f_j += F_j ; f_{j+1} -= F_j
        diag[:-1] += dF_dl
        upper += dF_dr
        lower -= dF_dl
        diag[1:] -= dF_dr
        colT[:-1] += dF_dT
        colT[1:] -= dF_dT
        diag[-1] -= dn1_du / p["rho_s"]
        colT[-1] -= dn1_dT / p["rho_s"]
        diag /= self.V
        upper /= self.V[:-1]
        lower /= self.V[1:]
        colT /= self.V
        rows = [np.arange(n), np.arange(n - 1), np.arange(1, n), np.arange(n)]
        cols = [np.arange(n), np.arange(1, n), np.arange(n - 1), np.full(n, n)]
        vals = [diag, upper, lower, colT]
        if not p["isothermal"]:
            C = self.heat_capacity(u)
            q = (air["h_top"] + air["h_bottom"]) * 1e-4 * (air["t_air"] - T)
            f_T = (q - p["latent_heat"] * n1) / C
            rowT = -f_T / C * p["rho_s"] * p["cp_film"] * self.V
            rowT[-1] += -p["latent_heat"] * dn1_du / C
            dT = (-(air["h_top"] + air["h_bottom"]) * 1e-4 - p["latent_heat"] * dn1_dT) / C
            rows += [np.full(n, n), np.array([n])]
            cols += [np.arange(n), np.array([n])]
            vals += [rowT, np.array([dT])]
        rows += [np.array([n + 1, n + 1])]
        cols += [np.array([n - 1, n])]
        vals += [np.array([dn1_du, dn1_dT])]
        return sp.csc_matrix((np.concatenate(vals), (np.concatenate(rows), np.concatenate(cols))),
                             shape=(n + 2, n + 2))

    def y0(self):
        y = np.empty(self.n + 2)
        y[:self.n] = self.u0
        y[self.n] = self.p["t_film"]
        y[self.n + 1] = 0.0
        return y

    # --- what a state shows --------------------------------------------------
    def state(self, y, air):
        n = self.n
        u = y[:n]
        T = y[n]
        vs = self.solvent_volume(u)
        L = self.xiL + vs
        m1 = self.p["rho_s"] * vs
        w_mean = m1 / (m1 + self.m_polymer)
        phi1_mean = vs / L
        n1 = self.flux(u[-1], T, air)
        n1_star = self.flux(None, T, air, phi1=phi1_mean)
        skin = 1.0 - n1 / n1_star if n1_star > 0 else float("nan")
        return dict(
            omega1_mean=w_mean,
            thickness_um=L * 1e4,
            T=T,
            omega1_surface=float(self.omega1_of_u(u[-1])),
            omega1_substrate=float(self.omega1_of_u(u[0])),
            flux=n1,
            skin=skin,
            blister=self.blister(y),
            ppm=1e6 * w_mean,
            mg_m2=m1 * 1e7,
            residual_g_g=m1 / self.m_polymer,
            balance=(self.solvent0 - m1 - y[n + 1]) / self.solvent0,
        )

    def blister(self, y):
        n = self.n
        u = y[:n]
        return float(np.max(self.activity(u / (1.0 + u))) * self.psat(y[n]) / P_AMBIENT)


def zone_air(p, zone):
    air = {k: p[k] for k in AIR_KEYS}
    air.update({k: zone[k] for k in AIR_KEYS if k in zone})
    return air


def simulate(p, zones, line_speed=None, nodes=161, rtol=1e-8, report=(), stop_on=None,
             t_substrate_max=None, peak_samples=True):
    """Run the film through the zones.

    zones: a list of dicts with the zone's air keys and either 'length' [m]
    (with line_speed [m/min]) or 'duration' [s].
    report: times [s] whose states are returned.
    stop_on: a set of 'blister', 'hot' that end the run when first met.
    Returns a dict: rows (time -> state), exit state, first times (dry,
    blister, hot), the peak of B and of T with their times.
    """
    film = Film(p, nodes)
    n = film.n
    y = film.y0()
    atol = np.empty(n + 2)
    atol[:n] = 1e-13
    atol[n] = 1e-7
    atol[n + 1] = 1e-14
    atol = atol * (rtol / 1e-8)
    t0 = 0.0
    rows = {}
    firsts = dict(dry=None, blister=None, hot=None)
    peak_B = (film.blister(y), 0.0)
    peak_T = (y[n], 0.0)
    report = sorted(report)
    stopped = None
    target = p["target_omega1"]
    for k, zone in enumerate(zones):
        air = zone_air(p, zone)
        tau = zone["duration"] if "duration" in zone else 60.0 * zone["length"] / line_speed
        t1 = t0 + tau
        if p["isothermal"]:
            y[n] = air["t_air"]

        def ev_dry(t, yy, air=air):
            vs = film.solvent_volume(yy[:n])
            m1 = p["rho_s"] * vs
            return m1 / (m1 + film.m_polymer) - target

        def ev_blister(t, yy, air=air):
            return film.blister(yy) - 1.0

        def ev_hot(t, yy, air=air):
            return yy[n] - (t_substrate_max if t_substrate_max is not None else 1e300)

        ev_blister.terminal = bool(stop_on and "blister" in stop_on)
        ev_hot.terminal = bool(stop_on and "hot" in stop_on and t_substrate_max is not None)
        sol = solve_ivp(film.rhs, (t0, t1), y, method="BDF", args=(air,), rtol=rtol, atol=atol,
                        jac=lambda t, yy, air: film.jac(t, yy, air), dense_output=True,
                        events=[ev_dry, ev_blister, ev_hot], first_step=1e-9)
        if sol.status < 0:
            raise RuntimeError(f"zone {k}: {sol.message}")
        for name, te in zip(("dry", "blister", "hot"), sol.t_events):
            if firsts[name] is None and len(te):
                # an event found at a zone's very start counts only if crossing
                firsts[name] = float(te[0])
        for tr in report:
            if t0 <= tr <= sol.t[-1] and tr not in rows:
                yy = sol.y[:, -1] if tr == sol.t[-1] else sol.sol(tr)
                rows[tr] = film.state(yy, air)
        if peak_samples:
            ts = sol.t
            Bs = np.array([film.blister(sol.y[:, i]) for i in range(len(ts))])
            i = int(np.argmax(Bs))
            tb, bb = ts[i], Bs[i]
            if 0 < i < len(ts) - 1:
                r = minimize_scalar(lambda t: -film.blister(sol.sol(t)), bounds=(ts[i - 1], ts[i + 1]),
                                    method="bounded", options=dict(xatol=1e-9 * max(1.0, ts[i])))
                if -r.fun > bb:
                    tb, bb = float(r.x), float(-r.fun)
            if bb > peak_B[0]:
                peak_B = (bb, float(tb))
            j = int(np.argmax(sol.y[n]))
            if sol.y[n, j] > peak_T[0]:
                peak_T = (float(sol.y[n, j]), float(ts[j]))
        y = sol.y[:, -1].copy()
        t0 = sol.t[-1]
        last_air = air
        if sol.status == 1:
            stopped = "blister" if len(sol.t_events[1]) and ev_blister.terminal else "hot"
            break
    return dict(rows=rows, exit=film.state(y, last_air), t_exit=t0, firsts=firsts,
                peak_B=peak_B, peak_T=peak_T, stopped=stopped, film=film, y=y)


# ----------------------------------------------------------------------------
# cases
# ----------------------------------------------------------------------------

def fmt(x, sig=4):
    if x is None:
        return "—"
    if isinstance(x, float) and math.isnan(x):
        return "—"
    return f"{x:.{sig}g}"


def checks(fn, nodes, rtol):
    """fn(nodes, rtol, state) -> dict of named figures; base, 2× nodes
    (every spacing halved), rtol/10. The base run leaves what the others
    reuse (a line speed's bracket) in state."""
    state = {}
    base = fn(nodes, rtol, state)
    fine = fn(2 * nodes - 1, rtol, state)
    tight = fn(nodes, rtol / 10, state)
    return base, fine, tight


def print_check(title, base, fine, tight, sig=4):
    print(f"\n## {title}")
    print(f"{'figure':34s} {'base':>14s} {'2x nodes':>14s} {'rtol/10':>14s} {'rel diff':>9s}")
    for k in base:
        b, f, t = base[k], fine[k], tight[k]
        if any(x is None or isinstance(x, str) for x in (b, f, t)) or math.isnan(b):
            print(f"{k:34s} {str(b):>14s} {str(f):>14s} {str(t):>14s}")
            continue
        d = max(abs(f - b), abs(t - b)) / max(abs(b), 1e-300)
        print(f"{k:34s} {b:14.7g} {f:14.7g} {t:14.7g} {d:9.1e}")
    sys.stdout.flush()


def case_worked(nodes, rtol, state):
    p = dict(WORKED_EXAMPLE)
    times = [1, 2, 5, 10, 60, 600]
    r = simulate(p, [dict(duration=600.0)], nodes=nodes, rtol=rtol, report=times)
    out = {"dry time [s]": r["firsts"]["dry"]}
    out["omega1_mean @60"] = r["rows"][60]["omega1_mean"]
    out["omega1_mean @600"] = r["rows"][600]["omega1_mean"]
    out["thickness um @600"] = r["rows"][600]["thickness_um"]
    out["T C @10"] = r["rows"][10]["T"]
    for t in (1, 2, 5, 10):
        out[f"S @{t}"] = r["rows"][t]["skin"]
    for t in (1, 10, 60, 600):
        out[f"B @{t}"] = r["rows"][t]["blister"]
    for t in (1, 10, 60, 600):
        out[f"B*760 mmHg @{t}"] = r["rows"][t]["blister"] * P_AMBIENT
    out["peak B"] = r["peak_B"][0]
    out["peak B time [s]"] = r["peak_B"][1]
    out["solvent balance @600"] = r["rows"][600]["balance"]
    return out


HOT = dict(thickness=100.0, omega1=0.5, t_air=150.0, h_top=100.0, h_bottom=100.0, k_gas=4.0)


def case_blister(nodes, rtol, state):
    p = dict(WORKED_EXAMPLE)
    p.update(HOT)
    times = [5, 10, 20]
    r = simulate(p, [dict(duration=20.0)], nodes=nodes, rtol=rtol, report=times)
    out = {"blister time [s]": r["firsts"]["blister"]}
    for t in times:
        s = r["rows"][t]
        out[f"B @{t}"] = s["blister"]
        out[f"B*760 mmHg @{t}"] = s["blister"] * P_AMBIENT
        out[f"omega1_mean @{t}"] = s["omega1_mean"]
        out[f"omega1_substrate @{t}"] = s["omega1_substrate"]
        out[f"T C @{t}"] = s["T"]
        out[f"ppm @{t}"] = s["ppm"]
        out[f"S @{t}"] = s["skin"]
    out["peak B"] = r["peak_B"][0]
    out["peak B time [s]"] = r["peak_B"][1]
    return out


# The blistering film pre-dried in gentler zones of the same air flow, at
# 1 m/min (1 m of oven is 60 s).
STAGED_SPEED = 1.0
STAGED_ZONES = [dict(length=1.0, t_air=100.0), dict(length=1.0, t_air=125.0),
                dict(length=1.0, t_air=150.0)]


def exit_figures(r):
    e = r["exit"]
    return {"exit time [s]": r["t_exit"], "exit omega1_mean": e["omega1_mean"], "exit T C": e["T"],
            "exit ppm": e["ppm"], "exit mg/m2": e["mg_m2"], "exit thickness um": e["thickness_um"],
            "exit omega1_substrate": e["omega1_substrate"], "exit S": e["skin"], "exit B": e["blister"]}


def case_staged(nodes, rtol, state):
    p = dict(WORKED_EXAMPLE)
    p.update(HOT)
    r = simulate(p, STAGED_ZONES, STAGED_SPEED, nodes=nodes, rtol=rtol, report=[60, 120])
    out = {"peak B": r["peak_B"][0], "peak B time [s]": r["peak_B"][1],
           "blister time [s]": r["firsts"]["blister"]}
    for t in (60, 120):
        out[f"B @{t} (zone end)"] = r["rows"][t]["blister"]
        out[f"omega1_substrate @{t}"] = r["rows"][t]["omega1_substrate"]
        out[f"T C @{t}"] = r["rows"][t]["T"]
    out.update(exit_figures(r))
    return out


def case_split(nodes, rtol, state):
    """10 m at 1 m/min as one zone and as two of 5 m: the relative gap."""
    p = dict(WORKED_EXAMPLE)
    one = exit_figures(simulate(p, [dict(length=10.0)], 1.0, nodes=nodes, rtol=rtol))
    two = exit_figures(simulate(p, [dict(length=5.0), dict(length=5.0)], 1.0, nodes=nodes, rtol=rtol))
    out = {}
    for k in one:
        out[k + " (one zone)"] = one[k]
        out[k + " (two halves)"] = two[k]
    for k in one:
        out[k + " rel gap"] = abs(two[k] - one[k]) / abs(one[k])
    return out


# ----------------------------------------------------------------------------
# the fastest line speed
# ----------------------------------------------------------------------------

def judge(p, zones, v, spec, nodes, rtol):
    """Whether line speed v [m/min] meets the limits in spec (keys spec_ppm,
    spec_mg_m2, t_substrate_max, each optional): (feasible, what failed, the run)."""
    tmax = spec.get("t_substrate_max")
    r = simulate(p, zones, v, nodes=nodes, rtol=rtol, stop_on={"blister", "hot"},
                 t_substrate_max=tmax)
    failed = []
    if r["firsts"]["blister"] is not None or r["peak_B"][0] >= 1.0:
        failed.append("blister")
    if tmax is not None and (r["firsts"]["hot"] is not None or r["peak_T"][0] > tmax):
        failed.append("t_substrate_max")
    if r["stopped"] is None:
        if "spec_ppm" in spec and r["exit"]["ppm"] > spec["spec_ppm"]:
            failed.append("spec_ppm")
        if "spec_mg_m2" in spec and r["exit"]["mg_m2"] > spec["spec_mg_m2"]:
            failed.append("spec_mg_m2")
    return not failed, failed, r


def fastest(p, zones, spec, vmin, vmax, step, nodes, rtol, bracket=None, rel=1e-7, log=None):
    """The fastest feasible line speed over [vmin, vmax]: the fastest feasible
    point of a scan at 'step' (or the given bracket), then bisection of its
    gap to the next one to 'rel'. Returns (v, the scan's feasibility, what
    fails just above v) or (None, scan, None) when no speed is feasible."""
    if bracket is None:
        grid = np.arange(vmin, vmax + 0.5 * step, step)
        grid[-1] = min(grid[-1], vmax)
        scan = [(float(v), judge(p, zones, float(v), spec, nodes, rtol)[:2]) for v in grid]
        ok = [i for i, (_, (f, _)) in enumerate(scan) if f]
        if not ok:
            return None, scan, None
        i = ok[-1]
        if i == len(scan) - 1:
            return scan[i][0], scan, []
        lo, hi = scan[i][0], scan[i + 1][0]
    else:
        scan = None
        lo, hi = bracket
        assert judge(p, zones, lo, spec, nodes, rtol)[0] and not judge(p, zones, hi, spec, nodes, rtol)[0]
    while (hi - lo) > rel * hi:
        mid = 0.5 * (lo + hi)
        if judge(p, zones, mid, spec, nodes, rtol)[0]:
            lo = mid
        else:
            hi = mid
    return lo, scan, judge(p, zones, hi, spec, nodes, rtol)[1]


# Feasible only in between: too slow heats the substrate past its limit in
# the short hot zone, too fast leaves too much solvent at the exit.
WINDOW_FILM = dict(thickness=30.0)
WINDOW_ZONES = [dict(length=4.0, t_air=100.0), dict(length=0.5, t_air=140.0),
                dict(length=4.0, t_air=100.0)]
WINDOW_SPEC = dict(spec_ppm=100000.0, t_substrate_max=120.0)
WINDOW_RANGE = (2.0, 40.0, 0.5)

# The README's example: a thinner film through three zones.
README_FILM = dict(thickness=25.0)
README_ZONES = [dict(length=2.0, t_air=80.0), dict(length=2.0, t_air=100.0),
                dict(length=2.0, t_air=120.0)]
README_SPEED = 5.0
README_SPEC = dict(spec_ppm=50000.0)
README_RANGE = (1.0, 200.0, 1.0)

# A benchmark oven of five zones for the worked example's film.
BENCH_ZONES = [dict(length=2.0, t_air=60.0), dict(length=2.0, t_air=80.0),
               dict(length=2.0, t_air=100.0), dict(length=2.0, t_air=120.0),
               dict(length=2.0, t_air=100.0)]
BENCH_SPEED = 2.0


def speed_case(film, zones, spec, rng, nodes, rtol, state):
    p = dict(WORKED_EXAMPLE)
    p.update(film)
    vmin, vmax, step = rng
    if "bracket" not in state:
        v, scan, above = fastest(p, zones, spec, vmin, vmax, step, nodes, rtol)
        state["scan"] = scan
        state["bracket"] = (v * 0.98, v * 1.02)
    else:
        v, _, above = fastest(p, zones, spec, vmin, vmax, step, nodes, rtol, bracket=state["bracket"])
    ok, failed, r = judge(p, zones, v, spec, nodes, rtol)
    out = {"fastest line speed [m/min]": v, "binds just above": "+".join(above),
           "peak B at it": r["peak_B"][0], "peak B time [s]": r["peak_B"][1],
           "peak T at it [C]": r["peak_T"][0]}
    out.update(exit_figures(r))
    return out


def case_window(nodes, rtol, state):
    out = speed_case(WINDOW_FILM, WINDOW_ZONES, WINDOW_SPEC, WINDOW_RANGE, nodes, rtol, state)
    # the slow edge: the slowest feasible speed, by bisection on the same scan
    p = dict(WORKED_EXAMPLE)
    p.update(WINDOW_FILM)
    if "slow" not in state:
        scan = state["scan"]
        i = next(i for i, (_, (f, _)) in enumerate(scan) if f)
        state["slow"] = (scan[i - 1][0], scan[i][0])
    lo, hi = state["slow"]
    while (hi - lo) > 1e-7 * hi:
        mid = 0.5 * (lo + hi)
        if judge(p, WINDOW_ZONES, mid, WINDOW_SPEC, nodes, rtol)[0]:
            hi = mid
        else:
            lo = mid
    out["slowest line speed [m/min]"] = hi
    out["fails just below it"] = "+".join(judge(p, WINDOW_ZONES, lo, WINDOW_SPEC, nodes, rtol)[1])
    return out


def case_readme(nodes, rtol, state):
    p = dict(WORKED_EXAMPLE)
    p.update(README_FILM)
    r = simulate(p, README_ZONES, README_SPEED, nodes=nodes, rtol=rtol)
    out = {f"{k} at {README_SPEED:g} m/min": x for k, x in exit_figures(r).items()}
    out[f"peak B at {README_SPEED:g} m/min"] = r["peak_B"][0]
    out.update(speed_case(README_FILM, README_ZONES, README_SPEC, README_RANGE, nodes, rtol, state))
    return out


def case_bench(nodes, rtol, state):
    p = dict(WORKED_EXAMPLE)
    r = simulate(p, BENCH_ZONES, BENCH_SPEED, nodes=nodes, rtol=rtol, report=[60, 120, 180, 240])
    out = {f"T C @{t}": r["rows"][t]["T"] for t in (60, 120, 180, 240)}
    out["peak B"] = r["peak_B"][0]
    out["peak B time [s]"] = r["peak_B"][1]
    out["dry time [s]"] = r["firsts"]["dry"]
    out.update(exit_figures(r))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("cases", nargs="*")
    ap.add_argument("--nodes", type=int, default=641)
    ap.add_argument("--rtol", type=float, default=1e-8)
    ap.add_argument("--mesh-study", action="store_true")
    a = ap.parse_args()
    if a.mesh_study:
        p = dict(WORKED_EXAMPLE)
        print("nodes rtol dry_time_s omega1@60 omega1@600 thickness_um@600 T_C@10")
        for nodes in (81, 161, 321, 641, 1281):
            for rtol in (1e-8, 1e-9):
                r = simulate(p, [dict(duration=600.0)], nodes=nodes, rtol=rtol, report=[10, 60, 600])
                R = r["rows"]
                print(nodes, rtol, f"{r['firsts']['dry']:.5f} {R[60]['omega1_mean']:.6f} "
                      f"{R[600]['omega1_mean']:.6f} {R[600]['thickness_um']:.5f} {R[10]['T']:.5f}")
        return
    cases = dict(worked=case_worked, blister=case_blister, staged=case_staged, split=case_split,
                 window=case_window, readme=case_readme, bench=case_bench)
    for name in a.cases or cases:
        print_check(name, *checks(cases[name], a.nodes, a.rtol))


if __name__ == "__main__":
    main()
