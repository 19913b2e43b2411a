"""transfit.fit against `solventsuite transfit DATA --rows --stats`, bit for
bit, and its refusals."""

import csv
import io

import numpy as np
import pytest

import solventsuite

FIGURES = ["r_squared_ln_d", "rms_d_deviation_percent", "largest_d_deviation_percent",
           "rms_ln_deviation_percent", "largest_ln_deviation_percent",
           *[f"standard_error_F{k}" for k in range(5, 12)], "condition_number", "normal_equations_vs_qr"]


def tool_fit(tool, omega, d, dconst, omega_g):
    """Coefficients, statistics and rows as the tool's CSV gives them."""
    done = tool.run("transfit", "--dconst", repr(dconst), "--omega-g", repr(omega_g), "--rows", "--stats",
                    rows=list(zip(omega, d)))
    assert done.returncode == 0, done.stderr
    blocks = [list(csv.reader(io.StringIO(block))) for block in done.stdout.strip().split("\n\n")]
    coefficients = {name: float(value) for name, value in blocks[0][1:]}
    figures = {row[0]: float(row[1]) if row[1] else None for row in blocks[1][1:]}  # name, value, status
    rows = {name: [float(row[i]) for row in blocks[2][1:]] for i, name in enumerate(blocks[2][0])}
    return coefficients, figures, rows, done.stderr


def worked_example_rows(count):
    fit = solventsuite.transfit.fit()
    return list(fit.omega[:count]), list(fit.D_cm2_s[:count])


# (rows, dconst, omega_g): the worked example's data set 1 and others.
CASES = {
    "worked example, 29 rows": (29, 7.99e-7, 0.415),
    "first 15 rows": (15, 7.99e-7, 0.415),
    "other dconst and omega_g": (20, 1.2e-6, 0.45),
}


@pytest.mark.parametrize("count, dconst, omega_g", CASES.values(), ids=CASES.keys())
def test_same_as_the_command_line(tool, count, dconst, omega_g):
    omega, d = worked_example_rows(count)
    fit = solventsuite.transfit.fit(np.array(omega), d, dconst=dconst, omega_g=omega_g)
    coefficients, figures, rows, stderr = tool_fit(tool, omega, d, dconst, omega_g)
    assert fit.coefficients.tolist() == list(coefficients.values())
    assert [getattr(fit, name) for name in coefficients] == list(coefficients.values())
    assert [name for name, _ in fit.statistics] == FIGURES
    assert {name: getattr(fit, name) for name in FIGURES} == figures
    for name, column in rows.items():
        assert getattr(fit, name).tolist() == column, name
    assert (f"solventsuite: {fit.warning}\n" if fit.warning else "") == stderr


def test_deviations_of_d_and_of_ln_d():
    # The worked example against an independent least-squares fit (numpy):
    # row 1's D is 74.24 % above the fit, though its ln D deviates by -1.27 %.
    fit = solventsuite.transfit.fit()
    assert fit.d_deviation_percent[0] == pytest.approx(74.24431, abs=1e-4)
    assert fit.ln_deviation_percent[0] == pytest.approx(-1.271058, abs=1e-5)
    assert fit.rms_d_deviation_percent == pytest.approx(29.96812, abs=1e-4)
    assert fit.rms_ln_deviation_percent == pytest.approx(1.216934, abs=1e-5)
    assert not hasattr(fit, "deviation_percent")


def test_defaults_are_the_worked_example(tool):
    fit = solventsuite.transfit.fit()
    done = tool.run("transfit", "--stats")
    coefficients = {name: float(value) for name, value in list(csv.reader(io.StringIO(done.stdout)))[1:8]}
    assert fit.coefficients.tolist() == list(coefficients.values())
    assert len(fit.omega) == 29 and fit.warning == ""


# Rows and values the tool refuses, with its message.
ERRORS = {
    "ten rows": (dict(omega=np.linspace(0.05, 0.3, 10), d=np.full(10, 1e-8)), "Number of data set is not enough!"),
    "D of 0": (dict(omega=np.linspace(0.05, 0.3, 12), d=np.r_[np.full(2, 1e-8), 0.0, np.full(9, 1e-8)]),
               "d[3]: Input data is not correct!!"),
    "omega below 0": (dict(omega=np.r_[-0.1, np.linspace(0.05, 0.3, 11)], d=np.full(12, 1e-8)),
                      "omega[1]: Input data is not correct!!"),
    "NaN D": (dict(omega=np.linspace(0.05, 0.3, 12), d=np.r_[np.nan, np.full(11, 1e-8)]),
              "d[1]: Input data is not correct!!"),
    # With omega_g 0 and omega 1 every term is 1: the centred sums are exactly 0.
    "singular normal equations": (dict(omega=np.ones(11), d=np.full(11, 1e-8), omega_g=0),
                                  "This case can not be solved!"),
    "omega equal to omega_g": (dict(omega=np.linspace(0.05, 0.415, 12), d=np.full(12, 1e-8)),
                               "division by zero"),
    "dconst not a number": (dict(dconst="7,99E-7"), "dconst: '7,99E-7' is not a number"),
    "omega_g infinite": (dict(omega_g=float("inf")), "omega_g: 'inf' is not a number"),
    "lengths differ": (dict(omega=np.linspace(0.05, 0.3, 12), d=np.full(11, 1e-8)),
                       "omega and d must be one-dimensional and of the same length"),
    "a cell that is no number": (dict(omega=[0.05, "", *np.linspace(0.1, 0.3, 10)], d=np.full(12, 1e-8)),
                                 "omega[2]: Input data is not correct!"),
    "count no integer": (dict(count=20.5), "count: Number of data set is not correctly specified!"),
    "count below 11": (dict(count=10), "Number of data set is not enough!"),
    "count past the rows": (dict(count=30), "omega[30]: Input data is not correct!"),
    "a document's key named": ({"set1.d": [1e-8, 0.0, *np.full(27, 1e-8)]}, "set1.d[2]: Input data is not correct!!"),
    "the chosen set's dconst": (dict(data_set=2, **{"set2.dconst": ""}), "set2.dconst: '' is not a number"),
    "data set 3": (dict(data_set=3), "data_set must be 1 or 2, not 3"),
}


@pytest.mark.parametrize("arguments, message", ERRORS.values(), ids=ERRORS.keys())
def test_refusals(arguments, message):
    with pytest.raises(ValueError) as raised:
        solventsuite.transfit.fit(**arguments)
    assert str(raised.value) == message


def test_document_keys():
    omega, d = worked_example_rows(20)
    twenty = solventsuite.transfit.fit(omega, d)
    # A data set's keys stand for d, dconst and omega_g; the other set's and
    # the report's name take no part.
    for keys in ({"count": 20, "set1.d": d + [1.0] * 9}, {"count": 20, "data_set": 2, "set2.d": d},
                 {"count": 20, "set2.d": [], "set2.dconst": "", "save_file_name": "result.txt"}):
        assert solventsuite.transfit.fit(omega + [0.5] * 9, **keys).coefficients.tolist() == \
            twenty.coefficients.tolist(), keys
    with pytest.raises(TypeError, match="unexpected keyword argument 'set3.d'"):
        solventsuite.transfit.fit(**{"set3.d": d})
    with pytest.raises(TypeError, match="got both d and set1.d"):
        solventsuite.transfit.fit(omega, d, **{"set1.d": d})


def test_ill_conditioned_rows_warn(tool):
    # Eleven rows 0.001 apart pass every check, yet the fit is not reliable.
    omega = [round(0.300 + 0.001 * k, 3) for k in range(11)]
    d = [1e-8 * (1 + k) for k in range(11)]
    fit = solventsuite.transfit.fit(omega, d)
    assert fit.warning and fit.condition_number > 1e8
    assert tool_fit(tool, omega, d, 7.99e-7, 0.415)[3] == f"solventsuite: {fit.warning}\n"
