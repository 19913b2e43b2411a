"""phimix, boilmix and freevol against the command line, bit for bit, and
the numpy side of them: broadcasting, statuses and errors."""

import pickle
import threading

import numpy as np
import pytest

import solventsuite

PROGRAMS = {"phimix": solventsuite.phimix, "boilmix": solventsuite.boilmix, "freevol": solventsuite.freevol}


def settings(params):
    """params as the tool's --set options, numbers as their shortest text."""
    args = []
    for key, value in params.items():
        args += ["--set", f"{key}={value if isinstance(value, str) else repr(float(value))}"]
    return args


def assert_same_table(table, expected):
    assert list(table) == list(expected)
    for name, cells in expected.items():
        ours = table[name].ravel()
        if name == "status":
            assert ours.tolist() == cells
        else:
            assert np.array_equal(ours, np.array(cells), equal_nan=True), name


# (program, rows of the two inputs, parameters): every kind of row each model
# has, the worked example's own first.
CASES = {
    "phimix worked example and more": ("phimix", [(0.321, 0.321), (0.2, 0.1), (0.0, 0.0), (1.5, 0.9)], {}),
    "phimix densities as texts": ("phimix", [(0.2, 0.1), (0.3, 0.05)], {"rho1": "0.80", "rho2": 0.7}),
    "phimix solvent density 0": ("phimix", [(0.2, 0.1), (0.0, 0.1)], {"rho1": 0}),
    "phimix polymer density 0": ("phimix", [(0.2, 0.1)], {"rho_p": 0.0}),
    "boilmix fractions": ("boilmix", [(0.3732, 0.3647), (0.3, 0.3647), (0.9, 0.05), (0.0, 0.0)], {}),
    "boilmix other solvent": ("boilmix", [(0.3732, 0.3647), (0.1, 0.6)],
                              {"antoine_a1": 8.08097, "antoine_b1": 1582.271, "antoine_c1": 239.726, "m1": 32.04,
                               "rho1": 0.79}),
    "boilmix huge chi overflows": ("boilmix", [(0.3, 0.3)], {"chi13": 1e308}),
    "freevol rows": ("freevol", [(50.0, 0.05), (50.0, 0.15), (40.0, 0.0), (60.0, -0.1), (50.0, 0.7), (50.0, 1.0)],
                     {}),
    "freevol overflow near zero": ("freevol", [(50.0, 0.005), (50.0, 0.0047)], {}),
    "freevol activation energy": ("freevol", [(30.0, 0.3), (90.0, 0.3)], {"e": 2.5, "m2j": 200}),
    "freevol no xi": ("freevol", [(50.0, 0.3), (50.0, 0.0)], {"m2j": 0}),
}


@pytest.mark.parametrize("program, rows, params", CASES.values(), ids=CASES.keys())
def test_same_as_the_command_line(tool, program, rows, params):
    first, second = (np.array(column) for column in zip(*rows))
    table = PROGRAMS[program](first, second, **params)
    assert_same_table(table, tool.table(program, *settings(params), rows=rows))


@pytest.mark.parametrize("activity, bubble", [("boilmix", 72.6854), ("consistent", 74.147)])
def test_boilmix_activity_forms(tool, activity, bubble):
    # Only solvent 2's term differs; the search stops within 0.01 % of 760 mmHg.
    table = solventsuite.boilmix(activity=activity)
    assert abs(table["T_C"] - bubble) < 5e-3
    assert_same_table(table, tool.table("boilmix", "--activity", activity))


def test_boilmix_activity_refused():
    with pytest.raises(ValueError, match='activity must be "boilmix" or "consistent" \\(it is "tompa"\\)'):
        solventsuite.boilmix(activity="tompa")


@pytest.mark.parametrize("program", PROGRAMS)
def test_defaults_are_the_worked_example(tool, program):
    # With no rows the tool computes the parameters' own case, as the window does.
    assert_same_table(PROGRAMS[program](), tool.table(program))


def test_broadcasting():
    t = np.array([[40.0], [50.0], [60.0]])
    omega1 = np.array([0.1, 0.2, 0.3, 0.4])
    table = solventsuite.freevol(t, omega1)
    assert table.shape == (3, 4)
    for column in table.values():
        assert column.shape == (3, 4)
    for i in range(3):
        for j in range(4):
            one = solventsuite.freevol(float(t[i, 0]), float(omega1[j]))
            assert one.shape == ()
            assert one.D_cm2_s == table.D_cm2_s[i, j] and one.D1_cm2_s == table.D1_cm2_s[i, j]
    assert solventsuite.phimix([0.1, 0.2], 0.1).c2_g_cm3.tolist() == [0.1, 0.1]
    # Strided and integer inputs are read as numpy reads them.
    wide = np.linspace(0.0, 0.4, 10)
    assert np.array_equal(solventsuite.phimix(wide[::3], 0.1).w1, solventsuite.phimix(wide[::3].copy(), 0.1).w1)
    assert np.array_equal(solventsuite.boilmix([0, 1], 0).phi3, [1.0, 0.0])
    with pytest.raises(ValueError):
        solventsuite.phimix([0.1, 0.2], [0.1, 0.2, 0.3])


# Every table the module returns, of one-dimensional inputs.
TABLES = {
    "phimix": lambda: solventsuite.phimix([0.1, 0.2], 0.1),
    "boilmix": lambda: solventsuite.boilmix([0.3, 0.4], 0.3647),
    "freevol": lambda: solventsuite.freevol(50.0, [0.0, 0.3]),
    "filmdry.simulate": lambda: solventsuite.filmdry.simulate(times=[0, 300]),
    "filmdry.sweep": lambda: solventsuite.filmdry.sweep({"t_air": [60, 80]}),
}


@pytest.mark.parametrize("make", TABLES.values(), ids=TABLES.keys())
def test_tables_are_dicts_of_columns_that_pandas_takes(make):
    import pandas

    table = make()
    assert isinstance(table, dict) and len(table) == len(list(table)) and table.rows == 2
    frame = pandas.DataFrame(table)
    assert list(frame.columns) == list(table) and len(frame) == table.rows
    for name, column in table.items():
        if name == "status":
            assert frame[name].tolist() == column.tolist()
        else:
            assert np.array_equal(frame[name].to_numpy(), column, equal_nan=True), name
    # A table travels to and from a Dask worker whole, attributes and all.
    again = pickle.loads(pickle.dumps(table))
    assert type(again) is type(table) and list(again) == list(table) and vars(again) == vars(table)


def test_statuses_leave_other_rows_computed():
    table = solventsuite.freevol(50.0, [0.005, 0.15, np.inf, 0.0, np.nan])
    assert table.status.tolist() == ["there is no free volume at this T and omega1", "", "omega1 is above 1",
                                     "omega1 is 0 or below: there is no solvent", "T or omega1 is not a number"]
    assert table.ok.tolist() == [False, True, False, False, False]
    assert np.isnan(table.D_cm2_s[[0, 2, 3, 4]]).all() and table.D_cm2_s[1] > 0
    # A search without an answer keeps φ3, as the window does.
    none = solventsuite.boilmix(0.0, 0.0)
    assert none.phi3 == 1.0 and np.isnan(none.T_C)
    assert none.status == "No bubble temperature found: the total pressure does not reach 760 mmHg."


def test_statuses_over_many_rows_and_threads():
    # Rows split among threads keep their own messages, numbered once.
    n = 200_000
    omega1 = np.full(n, 0.15)
    omega1[::7] = 0.005
    omega1[::11] = np.nan
    table = solventsuite.freevol(50.0, omega1)
    expected = np.where(np.isnan(omega1), "T or omega1 is not a number",
                        np.where(omega1 == 0.005, "there is no free volume at this T and omega1", ""))
    assert np.array_equal(table.status, expected)
    single = solventsuite.freevol(50.0, 0.15)
    assert (table.D_cm2_s[table.ok] == single.D_cm2_s).all()


def test_python_threads_share_the_work():
    # The GIL is released in the loops: two threads computing at once get
    # the same numbers as one.
    c1 = np.linspace(0.0, 0.5, 100_000)
    expected = solventsuite.phimix(c1, 0.2).phip
    results = [None, None]

    def compute(k):
        results[k] = solventsuite.phimix(c1, 0.2).phip

    threads = [threading.Thread(target=compute, args=(k,)) for k in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert all(np.array_equal(r, expected) for r in results)


# Arguments the tool refuses, with its message (less the option it names).
ERRORS = {
    "unknown key": ("phimix", {"rho3": 1.0}, ["--set", "rho3=1"],
                    "unknown key 'rho3' for phimix; did you mean 'rho1' or 'rho2'?"),
    "not a number": ("boilmix", {"chi13": "abc"}, ["--set", "chi13=abc"], "chi13: 'abc' is not a number"),
    "nan": ("freevol", {"d0": float("nan")}, ["--set", "d0=nan"], "d0: 'nan' is not a number"),
    "infinity": ("phimix", {"rho_p": float("inf")}, ["--set", "rho_p=inf"], "rho_p: 'inf' is not a number"),
    "cells for one value": ("phimix", {"rho1": [0.8, 0.9]}, ["--set", "rho1[1]=0.8"],
                            "'rho1' holds one value, not cells"),
}


@pytest.mark.parametrize("program, params, args, message", ERRORS.values(), ids=ERRORS.keys())
def test_bad_arguments_raise_the_command_lines_message(tool, program, params, args, message):
    with pytest.raises(ValueError) as raised:
        PROGRAMS[program](**params)
    assert str(raised.value) == message
    # The tool names its option before the same words.
    assert tool.error(program, *args) in ("--set " + message, "--set: " + message)


def test_input_arguments_by_keyword_and_position():
    assert solventsuite.phimix(c2=0.1, c1=0.2).w1 == solventsuite.phimix(0.2, 0.1).w1
    with pytest.raises(TypeError):
        solventsuite.phimix(0.2, c1=0.1)
    with pytest.raises(TypeError):
        solventsuite.phimix(0.2, 0.1, 0.86)


@pytest.mark.parametrize("program", PROGRAMS)
def test_help_lists_every_key_with_its_unit(program):
    import pydoc

    text = pydoc.render_doc(PROGRAMS[program], renderer=pydoc.plaintext)
    for key, _cells, unit, preset in solventsuite._signature.document_keys(program):
        assert f"{key} : default {preset!r}" in text
        assert unit in text
        assert f"{key}=" in text.splitlines()[2]  # in the signature
