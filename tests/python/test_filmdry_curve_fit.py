"""solventsuite.filmdry.fit_curve: the same answer as ``solventsuite filmdry
--fit-curve --json`` on the same curve, from a file or from columns, and its
refusals."""

import json
import os

import numpy as np
import pytest

import solventsuite

CURVE = os.path.join(os.environ["SUITE_EXAMPLES_DIR"], "drying-curve.csv")


def columns_of(path):
    with open(path) as file:
        rows = [line.strip().split(",") for line in file if not line.startswith("#")]
    return {name: np.array([float(row[c]) for row in rows[1:]]) for c, name in enumerate(rows[0])}


@pytest.mark.parametrize("keys, start", [(None, {}), (["k_gas"], {"d0": 5e-4})], ids=["defaults", "k_gas alone"])
def test_same_answer_as_the_tool(tool, keys, start):
    args = ["filmdry", "--fit-curve", CURVE, "--json"] + [f"--set={k}={v!r}" for k, v in start.items()]
    done = tool.run(*args, *(["--fit-keys", ",".join(keys)] if keys else []))
    assert done.returncode == 0, done.stderr
    expected = json.loads(done.stdout)
    fit = solventsuite.filmdry.fit_curve(CURVE, keys=keys, **start)
    assert fit.keys == list(expected["fit"])
    for key, entry in expected["fit"].items():
        assert fit.values[key] == entry["value"]
        assert fit.standard_errors[key] == entry["stderr"]
        assert list(fit.fit[key]["ci95"]) == entry["ci95"]
    np.testing.assert_array_equal(fit.correlation, np.array(expected["correlation"]))
    assert (fit.rms, fit.max_residual, fit.points, fit.iterations, fit.warnings) == (
        expected["rms"], expected["max_residual"], expected["points"], expected["iterations"], expected["warnings"])
    assert fit.quantity == "mass_g_m2"


def test_columns_give_what_the_file_gives():
    # The file's numbers are its text, read back exactly by numpy.
    from_file = solventsuite.filmdry.fit_curve(CURVE)
    from_columns = solventsuite.filmdry.fit_curve(columns_of(CURVE))
    assert from_columns.values == from_file.values
    assert from_columns.residuals.shape == (40,)
    assert from_columns.rms == pytest.approx(np.sqrt(np.mean(from_columns.residuals**2)), rel=1e-12)
    assert repr(from_file).startswith("<drying-curve fit of 40 points: d0=")


@pytest.mark.parametrize(
    "curve, arguments, message",
    [
        ({"t_s": [0, 10, 20], "mass_g_m2": [46, 40, 35]}, dict(keys=["d0", "x"]), "'x' is not a key a fit can take"),
        ({"t_s": [0, 10], "omega1_mean": [0.5, 1.0]}, {}, "point 2: omega1_mean must be at least 0 and below 1"),
        ({"t_s": [0, 10], "mass_g_m2": [46, 40], "omega1_mean": [0.5, 0.4]}, {}, "a curve's columns are t_s and one of"),
        ({"t_s": [0, 10], "mass": [46, 40]}, {}, "a curve's columns are t_s and one of"),
        ({"t_s": [0, 10, 20], "mass_g_m2": [46, 40]}, {}, "must be of the same length"),
        ({"t_s": [0], "mass_g_m2": [46]}, {}, "there are fewer points (1) than keys to fit (2)"),
        ({"t_s": [0, 10, 20], "mass_g_m2": [46, 40, 35]}, dict(thickness=-5), "thickness must be greater than 0"),
        ({"t_s": [0, 10, 20], "mass_g_m2": [46, 40, 35]}, dict(d0="abc"), "d0: 'abc' is not a number"),
    ],
    ids=["unknown key", "omega of 1", "two quantities", "unknown column", "lengths differ", "too few points",
         "out of its domain", "not a number"],
)
def test_refusals(curve, arguments, message):
    with pytest.raises(ValueError) as error:
        solventsuite.filmdry.fit_curve(curve, **arguments)
    assert message in str(error.value)


def test_a_bad_file_names_its_line_and_column(tmp_path):
    path = tmp_path / "curve.csv"
    path.write_text("t_s,mass_g_m2\n10,46\n5,40\n")
    with pytest.raises(ValueError, match=f"^{path}:3:1: t_s must not fall from the row before$"):
        solventsuite.filmdry.fit_curve(path)
