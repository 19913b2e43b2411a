"""filmdry's runs and sweeps against `solventsuite filmdry`, bit for bit, and
a sweep on a Dask cluster against the same sweep on the local cores."""

import json

import numpy as np
import pytest

import solventsuite
from solventsuite import filmdry

ROW_COLUMNS = ["t_s", "omega1_mean", "residual_g_per_g", "thickness_um", "T_C", "omega1_surface", "flux_g_cm2_s",
               "blister_margin", "skin_index", "residual_ppm", "residual_mg_m2"]


def tool_run(tool, *args):
    done = tool.run("filmdry", "--json", *args)
    assert done.returncode in (0, 3), done.stderr
    return json.loads(done.stdout)


# (times for --times, parameters): the worked example, a faster oven, and a
# film whose thickness was typed in metres for micrometres, whose run stops
# almost at once.
RUNS = {
    "worked example": ("0:600:60", {}),
    "isothermal thin film": ("0:300:30", {"thickness": 20, "isothermal": True, "t_end": 300}),
    "metres typed for micrometres": ("0:600:60", {"thickness": 3e-5}),
    # rho_p given: the data may have no density of PVAc
    "toluene in PVAc by name": ("0:600:60", {"solvent": "toluene", "polymer": "PVAc", "rho_p": 1.0}),
}


@pytest.mark.parametrize("times, params", RUNS.values(), ids=RUNS.keys())
def test_simulate_same_as_the_command_line(tool, times, params):
    start, stop, step = (float(x) for x in times.split(":"))
    run = filmdry.simulate(params, times=np.arange(start, stop + step / 2, step))
    args = ["--times", times]
    for key, value in params.items():
        if key in ("solvent", "polymer"):
            args += [f"--{key}", value]
            continue
        text = str(value).lower() if isinstance(value, bool) else repr(float(value))
        args += ["--set", f"{key}={text}"]
    expected = tool_run(tool, *args)
    # NaN where the tool's JSON has null: not dry, or the run stopped.
    dry = float("nan") if expected["dry_time_s"] is None else expected["dry_time_s"]
    assert np.array_equal(run.dry_time_s, dry, equal_nan=True)
    for name in ROW_COLUMNS:
        theirs = [float("nan") if row[name] is None else row[name] for row in expected["rows"]]
        assert np.array_equal(run[name], theirs, equal_nan=True), name
    # The statuses too: a warning beside a reached row's figures, why a row
    # after the run stopped has none.
    assert run.status.tolist() == [row["status"] for row in expected["rows"]]


def test_reached_rows_keep_their_figures_and_a_stopped_run_has_no_dry_time():
    run = filmdry.simulate(thickness=3e-5)  # metres typed for micrometres
    reached = ~np.isnan(run.omega1_mean)
    assert reached[0] and not reached.all()
    # A row the run reached has its figures, with at most a warning beside them.
    for name in ROW_COLUMNS:
        assert np.isfinite(run[name][reached]).all(), name
    assert all(status == "" or status.startswith("warning: ") for status in run.status[reached])
    # The rows after it stopped say why, alike.
    stopped = set(run.status[~reached])
    assert len(stopped) == 1
    (why,) = stopped
    assert why and not why.startswith("warning: ")
    for name in ROW_COLUMNS[1:]:
        assert np.isnan(run[name][~reached]).all(), name
    # The run did not complete: dry_time() has no figure to give, even though
    # the mean omega1 met the target before the run stopped.
    with pytest.raises(ValueError) as raised:
        filmdry.dry_time(thickness=3e-5)
    assert str(raised.value) == why


def test_documents_defaults_and_dry_time(tool, examples):
    path = f"{examples}/worked-example.filmdry"
    run = filmdry.simulate(path)
    assert len(run.t_s) == 61 and run.t_end == 600.0
    assert np.array_equal(run.omega1_mean, filmdry.simulate().omega1_mean)
    assert filmdry.dry_time(path) == run.dry_time_s == tool_run(tool)["dry_time_s"]
    assert np.isnan(filmdry.dry_time(target_omega1=0.01))
    assert filmdry.dry_time(thickness=25) < run.dry_time_s


def test_sweep_same_as_the_command_line(tool):
    table = filmdry.sweep({"t_air": [60, 80], "thickness": [25, 50]}, t_end=300)
    expected = tool_run(tool, "--sweep", "t_air=60:80:20", "--sweep", "thickness=25:50:25", "--set", "t_end=300")
    assert list(table) == ["t_air", "thickness", "dry_time_s", "omega1_mean_end", "residual_end",
                           "peak_blister_margin", "residual_ppm_exit", "t_max_C", "feasible", "status"]
    for name in table:
        ours = table[name].tolist()
        theirs = [row[name] if row[name] is not None else float("nan") for row in expected]
        if name == "status":
            assert ours == theirs
        else:
            assert np.array_equal(ours, theirs, equal_nan=True), name


def test_sweep_case_limit_as_the_command_line():
    # 120,000 cases, each refused at once (a thickness below 0) should the
    # limit not hold.
    grid = {"t_air": np.arange(60, 120, 0.01), "thickness": -np.arange(1.0, 21.0)}
    with pytest.raises(ValueError) as raised:
        filmdry.sweep(grid)
    assert "120,000 cases" in str(raised.value) and "max_cases=" in str(raised.value)
    with pytest.raises(ValueError, match="3 cases.*max_cases=2"):
        filmdry.sweep({"thickness": [20, 30, 40]}, max_cases=2, t_end=60)
    table = filmdry.sweep({"thickness": [20, 30, 40]}, max_cases=3, t_end=60)
    assert table.status.tolist() == ["not dry within t_end"] * 3


def test_sweep_cases_that_fail_keep_the_others():
    table = filmdry.sweep({"thickness": [-5, 20]}, t_end=60)
    assert table.status.tolist()[0].startswith("thickness must be greater than 0")
    assert np.isnan(table.omega1_mean_end[0]) and table.status[1] == "not dry within t_end"


def test_sweep_status_says_when_a_case_is_not_dry():
    # At 100 degrees C a 20 um film dries in 10 minutes; at 60 degrees C not
    # (the command line's sweep of the same grid).
    table = filmdry.sweep({"t_air": [60, 100]}, thickness=20)
    assert np.isnan(table.dry_time_s[0]) and table.status[0] == "not dry within t_end"
    assert table.dry_time_s[1] > 0 and table.status[1] == ""


def test_docstrings_list_every_key_with_its_unit():
    for function in (filmdry.simulate, filmdry.sweep):
        for key, _cells, unit, preset in solventsuite._core.document_keys("filmdry"):
            default = "no default" if preset is None else f"default {preset!r}"
            assert f"    {key} : {default}\n        {unit}\n" in function.__doc__, (function, key)
    assert "[µm, wet]" in filmdry.simulate.__doc__ and "t_end : default 600.0\n        [s]" in filmdry.sweep.__doc__


# Arguments refused, with the command line's message.
ERRORS = {
    "unknown key": (dict(rho3=1), "unknown key 'rho3' for filmdry; did you mean 'rho_s' or 'rho_p'?"),
    "not a number": (dict(thickness="abc"), "thickness: 'abc' is not a number"),
    "out of its domain": (dict(thickness=-5), "thickness must be greater than 0 (it is -5)"),
}


@pytest.mark.parametrize("params, message", ERRORS.values(), ids=ERRORS.keys())
def test_refusals(params, message):
    for call in (filmdry.simulate, filmdry.dry_time):
        with pytest.raises(ValueError) as raised:
            call(**params)
        assert str(raised.value) == message
    with pytest.raises(ValueError, match="is not a numeric key"):
        filmdry.sweep({"d_model": [1]})


def test_sweep_on_a_local_cluster_equals_the_local_sweep():
    distributed = pytest.importorskip("distributed")
    grid = {"t_air": [60, 80], "k_gas": [0.5, 1.3], "thickness": [20, 40]}
    local = filmdry.sweep(grid, t_end=120)
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, host="127.0.0.1", dashboard_address=None,
                                  processes=True) as cluster, distributed.Client(cluster) as client:
        clustered = filmdry.sweep(grid, client=client, t_end=120)
    assert list(clustered) == list(local)
    for name in local:
        assert np.array_equal(clustered[name], local[name], equal_nan=name != "status"), name
