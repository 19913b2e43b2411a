"""filmdry on a coating line from Python against `solventsuite filmdry`:
zones, the rows and their new columns, the first blister, sweeps of zone and
line keys, and the fastest line speed."""

import json

import numpy as np
import pytest

import solventsuite
from solventsuite import filmdry

AIR = {"length": 2, "h_top": 30, "h_bottom": 30, "k_gas": 1.3}
# The README's three zones of 2 m, a 25 um film.
OVEN = [{**AIR, "t_air": 80}, {**AIR, "t_air": 100}, {**AIR, "t_air": 120}]


def zone_args(zones):
    args = []
    for zone in zones:
        args += ["--zone", ",".join(f"{key}={value!r}" for key, value in zone.items())]
    return args


def tool_json(tool, *args, code=0):
    done = tool.run("filmdry", "--json", *args)
    assert done.returncode == code, done.stderr
    return json.loads(done.stdout) if done.stdout else done.stderr


# (zones, keywords, --times): the README's oven; the reference's blistering
# film in one hot zone, with an exhaust and a web width.
LINES = {
    "three zones": (OVEN, {"thickness": 25, "line_speed": 5}, "0:72:10"),
    "a blistering zone": ([{"length": 1, "t_air": 150, "h_top": 100, "h_bottom": 100, "k_gas": 4,
                            "exhaust_m3_h": 500}],
                          {"thickness": 100, "line_speed": 3, "web_width_m": 1.2}, "0:20:2.5"),
}


@pytest.mark.parametrize("zones, params, times", LINES.values(), ids=LINES.keys())
def test_simulate_with_zones_same_as_the_command_line(tool, zones, params, times):
    expected = tool_json(tool, "--times", times, *zone_args(zones),
                         *[arg for key, value in params.items() for arg in ("--set", f"{key}={value!r}")])
    start, stop, step = (float(x) for x in times.split(":"))
    given = np.arange(start, stop + step / 2, step)
    run = filmdry.simulate(zones=zones, times=given, **params)
    # The command line adds each zone's exit; Python's rows are the times given.
    rows = [row for row in expected["rows"] if row["t_s"] in given]
    assert len(rows) == run.rows
    columns = ["t_s", "omega1_mean", "residual_g_per_g", "thickness_um", "T_C", "omega1_surface", "flux_g_cm2_s",
               "blister_margin", "skin_index", "residual_ppm", "residual_mg_m2", "x_m", "zone"]
    assert list(run) == [*columns, "status"]
    for name in columns:
        theirs = [float("nan") if row[name] is None else row[name] for row in rows]
        assert np.array_equal(run[name], theirs, equal_nan=True), name
    assert run.status.tolist() == [row["status"] for row in rows]
    assert run.blister == expected["blister"]
    assert run.t_end == sum(60 * zone["length"] / params["line_speed"] for zone in zones)


def test_default_rows_end_each_zone():
    run = filmdry.simulate(zones=OVEN, thickness=25, line_speed=5)
    assert run.rows == 3 * 19 + 1
    exits = run.t_s[np.isin(run.t_s, [24.0, 48.0, 72.0])]
    assert exits.tolist() == [24.0, 48.0, 72.0]
    assert run.zone[run.t_s == 24.0].tolist() == [1.0]  # a boundary belongs to the zone it ends


def test_zones_replace_the_documents(tmp_path, tool):
    path = tmp_path / "line.filmdry"
    assert tool.run("filmdry", *zone_args(OVEN), "--set", "line_speed=5", "--set", "thickness=25",
                    "--write-document", str(path)).returncode == 0
    from_document = filmdry.simulate(path, times=[0, 72])
    assert from_document.omega1_mean.tolist() == filmdry.simulate(zones=OVEN, times=[0, 72], thickness=25,
                                                                   line_speed=5).omega1_mean.tolist()
    # read_document gives the zones as simulate takes them, and write_document takes them back.
    keys = solventsuite.read_document(path)
    assert keys["zones"] == [{key: float(value) for key, value in zone.items()} for zone in OVEN]
    assert "t_air" not in keys and keys["line_speed"] == 5.0
    again = tmp_path / "again.filmdry"
    solventsuite.write_document(again, "filmdry", keys)
    assert solventsuite.read_document(again) == keys
    assert filmdry.simulate(**keys, times=[0, 72]).omega1_mean.tolist() == from_document.omega1_mean.tolist()
    one = filmdry.simulate(path, zones=[{**AIR, "t_air": 100}], times=[0, 24])
    assert one.t_end == 24.0
    # A zone's key over the document's zone.
    warmer = filmdry.simulate(path, times=[72], **{"zone[3].t_air": 130})
    assert warmer.omega1_mean[0] < from_document.omega1_mean[-1]


BAD_ZONES = {
    "a key no zone has": ([{**AIR, "t_air": 80, "speed": 2}], {}, r"zone\[1\]: 'speed' is not a key of a zone"),
    "a zone without its air": ([AIR], {}, r"zone\[1\].t_air must be given"),
    "a zone of length 0": ([{**AIR, "t_air": 80, "length": 0}], {}, r"zone\[1\].length must be greater than 0"),
    "the top-level air beside zones": (OVEN, {"k_gas": 2},
                                       r"k_gas has no place beside zones, which replace it \(given by k_gas\)"),
    "isothermal with zones": (OVEN, {"isothermal": True}, "isothermal must be false with zones"),
    "a zone's text that is no number": ([{**AIR, "t_air": "hot"}], {}, r"zone\[1\].t_air: 'hot' is not a number"),
    "51 zones": ([{**AIR, "t_air": 80}] * 51, {}, r"an oven has at most 50 zones \(it has 51\)"),
}


@pytest.mark.parametrize("zones, params, message", BAD_ZONES.values(), ids=BAD_ZONES.keys())
def test_bad_zones_name_their_key(zones, params, message):
    with pytest.raises(ValueError, match=message):
        filmdry.simulate(zones=zones, line_speed=5, times=[0], **params)


def test_zones_must_be_dicts_in_a_list():
    with pytest.raises(TypeError, match="zone: a list of dicts"):
        filmdry.simulate(zones={"length": 1}, line_speed=5)
    with pytest.raises(TypeError, match=r"zone\[2\]: a dict of its keys"):
        filmdry.simulate(zones=[{**AIR, "t_air": 80}, 5], line_speed=5)


def test_sweep_of_zone_and_line_keys_same_as_the_command_line(tool):
    grid = {"zone[3].t_air": [100, 120], "line_speed": [5, 10]}
    table = filmdry.sweep(grid, zones=OVEN, thickness=25, line_speed=5, spec_ppm=50000)
    expected = tool_json(tool, *zone_args(OVEN), "--set", "thickness=25", "--set", "line_speed=5", "--set",
                         "spec_ppm=50000", "--sweep", "zone[3].t_air=100,120", "--sweep", "line_speed=5,10")
    assert list(table) == [*grid, *filmdry.SWEEP_COLUMNS, "status"]
    for name in table:
        theirs = [float("nan") if row[name] is None else row[name] for row in expected]
        if name in ("status", "feasible"):
            assert table[name].tolist() == theirs, name
        else:
            assert np.array_equal(table[name], theirs, equal_nan=True), name
    assert table.feasible.dtype == bool and table.feasible.tolist() == [False, False, True, False]
    with pytest.raises(ValueError, match=r"zone\[4\] is not a zone of this oven: it has 3"):
        filmdry.sweep({"zone[4].t_air": [90]}, zones=OVEN, line_speed=5)


def test_fastest_line_speed_same_as_the_command_line(tool):
    best = filmdry.fastest_line_speed(1, 200, zones=OVEN, thickness=25, spec_ppm=50000)
    expected = tool_json(tool, *zone_args(OVEN), "--set", "thickness=25", "--set", "spec_ppm=50000",
                         "--fastest-line-speed", "1:200")
    assert {name: getattr(best, name) for name in expected} == expected
    assert abs(best.line_speed_m_min / 7.845386 - 1) < 6e-3  # the independent reference's
    assert repr(best).startswith("LineSpeed(line_speed_m_min=7.84")


def test_no_feasible_line_speed_raises_with_the_command_lines_words(tool):
    with pytest.raises(ValueError) as raised:
        filmdry.fastest_line_speed(1, 200, zones=OVEN, thickness=25, spec_ppm=1000)
    said = tool_json(tool, *zone_args(OVEN), "--set", "thickness=25", "--set", "spec_ppm=1000",
                     "--fastest-line-speed", "1:200", code=3)
    assert said == f"solventsuite: {raised.value}\n"
    with pytest.raises(ValueError, match="the fastest line speed needs zones"):
        filmdry.fastest_line_speed(1, 10)
