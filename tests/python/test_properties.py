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
    assert "rho_p" not in params  # the data have no density for PVAc
    assert "chi" not in solventsuite.properties("filmdry", solvent="toluene")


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
