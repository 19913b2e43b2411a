"""Parameters by name from the property data, as the command line's
--solvent1/--solvent2, --pair and --solvent/--polymer fill them."""

import numpy as np
import pytest

import solventsuite

from test_rows import assert_same_table

# (program, names, keys the data leave unfilled given as the worked example
# has them, the tool's options, rows): boilmix with two named solvents and
# its chi's, freevol with Zielinski and Duda's toluene in PVAc and a density
# of the polymer (whether or not the data have one).
NAMED = {
    "boilmix acetone, methanol": ("boilmix", {"solvent1": "acetone", "solvent2": "methanol"},
                                  {"chi13": 0.354, "chi23": 0.34, "chi12": 1.0},
                                  ["--solvent1", "acetone", "--solvent2", "methanol"], [(0.1, 0.3647), (0.5, 0.3647)]),
    "freevol toluene/PVAc": ("freevol", {"pair": "toluene/PVAc"}, {"rho_p": 1.0}, ["--pair", "toluene/PVAc"],
                             [(30.0, 0.1), (50.0, 0.4)]),
}


@pytest.mark.parametrize("program, names, given, options, rows", NAMED.values(), ids=NAMED.keys())
def test_named_rows_as_the_command_line(tool, program, names, given, options, rows):
    first, second = (np.array(column) for column in zip(*rows))
    function = getattr(solventsuite, program)
    sets = [arg for key, value in given.items() for arg in ("--set", f"{key}={value!r}")]
    expected = tool.table(program, *options, *sets, rows=rows)
    assert_same_table(function(first, second, **names, **given), expected)
    assert_same_table(function(first, second, **solventsuite.properties(program, **names), **given), expected)


def test_filmdry_solvent_polymer_and_their_pair():
    params = solventsuite.properties("filmdry", solvent="toluene", polymer="PVAc")
    assert params["antoine_a"] == 6.92553 and params["v2_star"] == 0.728
    assert params["chi"] == 0.5 and params["d0"] == 4.82e-4  # the pair's
    assert params["solvent_name"] == "toluene" and params["polymer_name"] == "poly(vinyl acetate)"
    assert ("rho_p" in params) != ("rho_p" in params.unfilled)  # PVAc's density, where the data have it
    alone = solventsuite.properties("filmdry", solvent="toluene")
    assert "chi" not in alone and alone.unfilled == ("chi", "d0", "e", "m2j")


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
# starts at -60 degrees C, a pair over the shipped toluene/PVAc, and a
# polymer with no density whose pair with toluene has no chi: rows that leave
# keys unfilled whatever the shipped data hold (the numbers only show the
# form; the Tb is the one the constants give).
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
[[polymers]]
name = "my polymer"
v2_star_cm3_g = 0.8
k12_gamma_cm3_g_k = 5e-4
k22_minus_tg2_k = -300
free_volume_source = "mine"
[[pairs]]
solvent = "toluene"
polymer = "my polymer"
d0_cm2_s = 4e-4
e_kcal_mol = 0
xi = 0.8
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


def unfilled(keys, system, first):
    return (f"the property data have no value of {keys} for {system}, and the worked example's would be used: "
            f"give {'each' if ' ' in keys else 'it'} as a keyword ({first}=…)")


FILM = {"solvent": "low C", "polymer": "my polymer"}
FILM_KEYS = "latent_heat, v1_star, k11_gamma, k21_minus_tg1, rho_p, chi, d0, e and m2j"
# The worked example's values of the keys FILM leaves unfilled, but e.
ALL_BUT_E = {"latent_heat": 360, "v1_star": 0.917, "k11_gamma": 0.00145, "k21_minus_tg1": -86.32, "rho_p": 1.0,
             "chi": 0.354, "d0": 0.000482, "m2j": 163.6}

# (call, its refusal) of each program's name keywords.
UNFILLED = {
    "filmdry.simulate": (lambda: solventsuite.filmdry.simulate(**FILM), unfilled(FILM_KEYS, "low C in my polymer",
                                                                              "latent_heat")),
    "filmdry.dry_time, a solvent alone": (
        lambda: solventsuite.filmdry.dry_time(solvent="low c"),
        unfilled("latent_heat, v1_star, k11_gamma, k21_minus_tg1, chi, d0, e and m2j", "low C", "latent_heat")),
    "filmdry.sweep's grid gives a key": (
        lambda: solventsuite.filmdry.sweep({"e": [0, 1]}, **FILM, **{k: v for k, v in ALL_BUT_E.items() if k != "chi"}),
        unfilled("chi", "low C in my polymer", "chi")),
    "filmdry over a dict, a keyword left": (
        lambda: solventsuite.filmdry.simulate({**FILM, **ALL_BUT_E}), unfilled("e", "low C in my polymer", "e")),
    "boilmix": (lambda: solventsuite.boilmix(0.3, 0.2, solvent1="low C", solvent2="toluene", chi23=0.4),
                unfilled("chi13 and chi12", "low C and toluene", "chi13")),
    "freevol": (lambda: solventsuite.freevol(50, 0.1, pair="toluene/my polymer"),
                unfilled("rho_p and chi", "toluene/my polymer", "rho_p")),
    "write_document": (lambda: solventsuite.write_document("never.filmdry", "filmdry", FILM),
                       unfilled(FILM_KEYS, "low C in my polymer", "latent_heat")),
}


@pytest.mark.parametrize("call, message", UNFILLED.values(), ids=UNFILLED.keys())
def test_names_refuse_keys_the_data_leave_unfilled(user_file, tmp_path, monkeypatch, call, message):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(ValueError) as raised:
        call()
    assert str(raised.value) == message
    assert not (tmp_path / "never.filmdry").exists()


def test_properties_says_which_keys_it_could_not_fill(user_file):
    params = solventsuite.properties("filmdry", **FILM)
    assert params.unfilled == tuple(FILM_KEYS.replace(" and", ",").split(", "))
    assert not set(params.unfilled) & set(params)
    assert solventsuite.properties("boilmix", solvent2="low C").unfilled == ("chi23", "chi12")
    assert solventsuite.properties("freevol", pair="toluene/my polymer").unfilled == ("rho_p", "chi")


def test_names_given_every_key_run_and_are_recorded(user_file, tmp_path):
    # A document's keys are the user's own: with the worked example's, the names may fill what they have.
    worked = tmp_path / "worked.filmdry"
    solventsuite.write_document(worked, "filmdry", {})
    run = solventsuite.filmdry.simulate(str(worked), times=[0, 30], t_end=30, **FILM)
    assert run.t_s.tolist() == [0, 30]
    cases = {
        "filmdry": ({**FILM, **ALL_BUT_E, "e": 0}, {"solvent_name": "low C", "polymer_name": "my polymer"}),
        "boilmix": ({"solvent1": "LOW C", "solvent2": "toluene", "chi13": 0.4, "chi23": 0.4, "chi12": 0.3},
                    {"solvent1_name": "low C", "solvent2_name": "toluene"}),
        "freevol": ({"pair": "toluene/my polymer", "rho_p": 1.05, "chi": 0.4}, {"pair_name": "toluene/my polymer"}),
    }
    for program, (params, names) in cases.items():
        path = tmp_path / f"named.{program}"
        solventsuite.write_document(path, program, params)
        read = solventsuite.read_document(path)
        assert {key: read[key] for key in names} == names, program
        # Read back and written again, the names stay.
        solventsuite.write_document(path, program, read)
        assert solventsuite.read_document(path) == read, program


def test_a_name_is_a_str():
    with pytest.raises(TypeError, match="solvent1: a name of the property data"):
        solventsuite.boilmix(0.3, 0.2, solvent1=5)
