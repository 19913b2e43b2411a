"""solventsuite.freevol_fit: the same answer as ``solventsuite freevol --fit
--json`` on the same data, its names, and its refusals."""

import json

import numpy as np
import pytest

import solventsuite

OMEGA = [0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.6, 0.7]


def measured(temperatures, noise=0.01, seed=5, column="D_cm2_s"):
    """The worked example's D at each T and omega1, times exp(noise * N(0, 1))."""
    rows = solventsuite.freevol(np.repeat(temperatures, len(OMEGA)), np.tile(OMEGA, len(temperatures)))
    scatter = np.exp(noise * np.random.default_rng(seed).standard_normal(len(rows["omega1"])))
    return rows["T_C"], rows["omega1"], rows[column] * scatter


def write_csv(path, T, omega1, D, column="D_cm2_s", sigma=None):
    lines = [f"T_C,omega1,{column}" + (",sigma_ln_d" if sigma is not None else "")]
    for i, (t, w, d) in enumerate(zip(T, omega1, D)):
        lines.append(f"{t!r},{w!r},{d!r}" + (f",{sigma[i]!r}" if sigma is not None else ""))
    path.write_text("\n".join(lines) + "\n")
    return str(path)


@pytest.mark.parametrize(
    "temperatures, keys, weighted",
    [([50.0], None, False), ([30.0, 50.0, 70.0], ["d0", "m2j", "k12_gamma"], True), ([50.0], ["d0", "m2j", "e"], False)],
    ids=["defaults", "three keys, weighted", "d0 and e at one T"],
)
def test_same_answer_as_the_tool(tool, tmp_path, temperatures, keys, weighted):
    T, omega1, D = measured(temperatures)
    sigma = np.full(len(D), 0.01) if weighted else None
    data = write_csv(tmp_path / "d.csv", T, omega1, D, sigma=sigma)
    args = ["freevol", "--fit", data, "--json"] + (["--fit-keys", ",".join(keys)] if keys else [])
    done = tool.run(*args)
    assert done.returncode == 0, done.stderr
    expected = json.loads(done.stdout)
    fit = solventsuite.freevol_fit(T, omega1, D, keys=keys, sigma=sigma)
    assert fit.fit.keys() == expected["fit"].keys()
    for key, entry in expected["fit"].items():
        assert fit.values[key] == entry["value"]
        assert fit.standard_errors[key] == entry["stderr"]
        assert (list(fit.fit[key]["ci95"]) if fit.fit[key]["ci95"] else None) == entry["ci95"]
    correlation = np.array([[np.nan if c is None else c for c in row] for row in expected["correlation"]])
    np.testing.assert_array_equal(fit.correlation, correlation)
    assert (fit.rms, fit.max_residual, fit.points, fit.iterations, fit.warnings) == (
        expected["rms"], expected["max_residual"], expected["points"], expected["iterations"], expected["warnings"])


def test_covariance_residuals_and_self_diffusion():
    T, omega1, D1 = measured([50.0], noise=0.0, column="D1_cm2_s")
    fit = solventsuite.freevol_fit(T, omega1, D1, self_diffusion=True, d0=6e-4, m2j=130)
    assert fit.keys == ["d0", "m2j"]
    assert fit.values["d0"] == pytest.approx(4.82e-4, rel=1e-6)
    assert fit.values["m2j"] == pytest.approx(163.6, rel=1e-6)
    T, omega1, D = measured([50.0])
    fit = solventsuite.freevol_fit(T, omega1, D)
    errors = np.array([fit.standard_errors[key] for key in fit.keys])
    np.testing.assert_allclose(np.sqrt(np.diag(fit.covariance)), errors, rtol=1e-12)
    assert fit.residuals.shape == (12,)
    assert fit.rms == pytest.approx(np.sqrt(np.mean(fit.residuals**2)), rel=1e-12)
    assert fit.max_residual == pytest.approx(np.max(np.abs(fit.residuals)), rel=1e-12)


@pytest.mark.parametrize(
    "change, message",
    [
        (dict(keys=["d0", "x"]), "'x' is not a key a fit can take"),
        (dict(D=[1e-8, 0.0, 1e-8]), "point 2 (T = 50 C, omega1 = 0.1): D is 0: it must be above 0"),
        (dict(keys=["d0", "m2j", "chi", "e"]), "there are fewer points (3) than keys to fit (4)"),
        (dict(k22_minus_tg2=-400), "no fit: the start is infeasible"),
        (dict(d0="abc"), "d0: 'abc' is not a number"),
    ],
)
def test_refusals(change, message):
    arguments = {"T": [50.0] * 3, "omega1": [0.05, 0.1, 0.2], "D": [1e-19, 1e-11, 3e-8], **change}
    with pytest.raises(ValueError) as error:
        solventsuite.freevol_fit(**arguments)
    assert message in str(error.value)
