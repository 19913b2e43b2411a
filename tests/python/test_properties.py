"""Parameters by name from the property data, as the command line's
--solvent1/--solvent2, --pair and --solvent/--polymer fill them."""

import numpy as np
import pytest

import solventsuite

from test_rows import assert_same_table

# (program, names, the tool's options, rows): boilmix with two named
# solvents, freevol with Zielinski and Duda's toluene in PVAc.
NAMED = {
    "boilmix acetone, methanol": ("boilmix", {"solvent1": "acetone", "solvent2": "methanol"},
                                  ["--solvent1", "acetone", "--solvent2", "methanol"], [(0.1, 0.3647), (0.5, 0.3647)]),
    "freevol toluene/PVAc": ("freevol", {"pair": "toluene/PVAc"}, ["--pair", "toluene/PVAc"],
                             [(30.0, 0.1), (50.0, 0.4)]),
    # Rows inside and outside the 22 °C and phi2 0.2 to 0.6 of the pair's chi.
    "freevol toluene/polystyrene": ("freevol", {"pair": "toluene/polystyrene"}, ["--pair", "toluene/polystyrene"],
                                    [(22.0, 0.5), (22.0, 0.1), (50.0, 0.5)]),
}


@pytest.mark.parametrize("program, names, options, rows", NAMED.values(), ids=NAMED.keys())
def test_named_rows_as_the_command_line(tool, program, names, options, rows):
    first, second = (np.array(column) for column in zip(*rows))
    function = getattr(solventsuite, program)
    table = function(first, second, **solventsuite.properties(program, **names))
    assert_same_table(table, tool.table(program, *options, rows=rows))


def test_filmdry_solvent_polymer_and_their_pair():
    params = solventsuite.properties("filmdry", solvent="toluene", polymer="PVAc")
    assert params["antoine_a"] == 6.92553 and params["v2_star"] == 0.728
    assert params["chi"] == 0.5 and params["d0"] == 4.82e-4  # the pair's
    assert params["rho_p"] == 1.19  # Bicerano's
    assert "chi" not in solventsuite.properties("filmdry", solvent="toluene")
    polystyrene = solventsuite.properties("filmdry", solvent="toluene", polymer="polystyrene")
    assert polystyrene["chi"] == 0.4 and polystyrene["v2_star"] == 0.85
    assert [polystyrene[key] for key in ("chi_tmin", "chi_tmax", "chi_phi2_min", "chi_phi2_max")] == [22, 22, 0.2, 0.6]


def test_freevol_rows_outside_the_range_of_the_pairs_chi():
    table = solventsuite.freevol([22.0, 22.0, 50.0], [0.5, 0.1, 0.5],
                                 **solventsuite.properties("freevol", pair="toluene/PS"))
    assert table.status.tolist() == [
        "",
        "warning: phi2 0.8859 is above the range of toluene/polystyrene's chi (phi2 0.2 to 0.6)",
        "warning: 50.00 °C is above the range of toluene/polystyrene's chi (22 °C)"]
    assert (table.D_cm2_s > 0).all()  # computed all the same


ERRORS = {
    "a name not in the data": ("boilmix", {"solvent1": "tolune"},
                               'solvent1: No solvent is named "tolune" in the property data; did you mean "toluene"?'),
    "a keyword of another program": ("boilmix", {"pair": "toluene/PVAc"},
                                     "pair: boilmix takes no such name (it takes solvent1, solvent2)"),
    "a program without names": ("phimix", {}, "phimix: the property data fill boilmix's, freevol's and filmdry's "
                                              "parameters"),
}


@pytest.mark.parametrize("program, names, message", ERRORS.values(), ids=ERRORS.keys())
def test_errors(program, names, message):
    with pytest.raises(ValueError) as raised:
        solventsuite.properties(program, **names)
    assert str(raised.value) == message


# A solvent whose Antoine C of 55 degrees C filmdry refuses for a film that
# starts at -60 degrees C, and a pair over the shipped toluene/PVAc (the
# numbers only show the form; the Tb is the one the constants give).
USER_FILE = """format = 1
[sources]
mine = "my notebook"
[[solvents]]
name = "low C"
formula = "C6H10O"
density_g_cm3 = 0.95
density_t_c = 20
density_source = "mine"
antoine_a_mmhg = 7.0
antoine_b_c = 1500
antoine_c_c = 55
antoine_source = "mine"
antoine_tmin_c = 20
antoine_tmax_c = 160
antoine_range_source = "mine"
tb_c = 309.15
tb_source = "mine"
[[pairs]]
solvent = "toluene"
polymer = "PVAc"
chi = 0.45
chi_source = "mine"
d0_cm2_s = 4.82e-4
e_kcal_mol = 0
xi = 0.82
free_volume_source = "mine"
"""


@pytest.fixture
def user_file(tmp_path, monkeypatch):
    """The path of the user's file, read over the shipped data for the test."""
    path = tmp_path / "solvent-polymer-calculators" / "properties.toml"
    path.parent.mkdir()
    path.write_text(USER_FILE)
    monkeypatch.setenv("XDG_DATA_HOME", str(tmp_path))
    solventsuite._core.use_data_file(solventsuite._properties._shipped_file())
    yield str(path)
    monkeypatch.undo()
    solventsuite._core.use_data_file(solventsuite._properties._shipped_file())


REFUSALS = {
    "a user's value": ({}, " (antoine_c from row 'low C' of {file}, line 4)"),
    "a user's value replaced by a keyword": ({"antoine_c": 55}, ""),
}


@pytest.mark.parametrize("over, row", REFUSALS.values(), ids=REFUSALS.keys())
def test_refusals_name_the_row(user_file, over, row):
    params = {**solventsuite.properties("filmdry", solvent="low c"), **over}
    with pytest.raises(ValueError) as raised:
        solventsuite.filmdry.dry_time(params, t_film=-60)
    assert str(raised.value) == "antoine_c must be greater than 60 (it is 55)" + row.format(file=user_file)


def test_each_value_knows_its_row(user_file):
    params = solventsuite.properties("freevol", pair="toluene/PVAc")
    assert params["chi"] == 0.45
    assert params["chi"].data_row == f"row 'toluene/poly(vinyl acetate)' of {user_file}, line 19"
    assert params["m1"].data_row.startswith("row 'toluene' of ") and user_file not in params["m1"].data_row
    assert repr(params["chi"]) == "0.45"
