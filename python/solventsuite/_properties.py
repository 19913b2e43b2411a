"""The property data: a solvent, polymer or pair by name."""

import os

from . import _core


def _shipped_file():
    """properties.toml in $SOLVENTSUITE_DATA, else beside a build folder's
    package (build/share/...), else where the Debian package installs it."""
    folder = os.environ.get("SOLVENTSUITE_DATA")
    if folder:
        return os.path.join(folder, "properties.toml")
    here = os.path.dirname(os.path.abspath(__file__))
    built = os.path.normpath(os.path.join(here, "..", "..", "share", "solvent-polymer-calculators", "properties.toml"))
    if os.path.exists(built):
        return built
    return "/usr/share/solvent-polymer-calculators/properties.toml"


class NamedValue(float):
    """A number from a row of the property data. ``data_row`` says which row
    of which file ("row 'toluene' of /path/properties.toml, line 12"), so that
    a function refusing the value names it; a number typed over it is a plain
    float, and names nothing."""

    def __new__(cls, value, data_row):
        named = super().__new__(cls, value)
        named.data_row = data_row
        return named

    __repr__ = float.__repr__


class Properties(dict):
    """The parameters that names fill (a dict of document keys), with
    ``unfilled``: the keys of the names' groups that the data have no value
    for, which the worked example's would keep unless given."""

    def __init__(self, params, unfilled):
        super().__init__(params)
        self.unfilled = tuple(unfilled)


def properties(program, **names):
    """The parameters of ``program`` that named rows of the property data
    fill, as a dict of document keys for the program's function:

        boilmix:  solvent1=NAME, solvent2=NAME  (Antoine constants, M, rho)
        freevol:  pair="SOLVENT/POLYMER"        (every free-volume parameter)
        filmdry:  solvent=NAME, polymer=NAME    (their groups, and the pair's
                                                 chi, D0, E and M2j when the
                                                 data know the pair)

    Names are found as ``solventsuite data`` lists them, case ignored, by
    their other names too (MEK, THF, PVAc); the user's own file
    (``$XDG_DATA_HOME/solvent-polymer-calculators/properties.toml``) adds or
    replaces rows. The dict also holds each name chosen under its document
    key (``solvent1_name``: the row's own name), so that a document written
    from it records them.

    A value the data lack is not in the dict: its key is in the dict's
    ``unfilled`` attribute, a tuple of the keys of the names' groups that the
    data have no value for (the pair's chi, D0, E and M2j for a filmdry
    solvent without a polymer; boilmix's chi13, chi23 and chi12). Passing the
    names themselves to the function fills the same values and refuses to
    run until each of those is given:

        solventsuite.boilmix(0.3, 0.2, solvent1="acetone", solvent2="methanol",
                             chi13=0.4, chi23=0.5, chi12=0.3)
        params = solventsuite.properties("boilmix", solvent1="acetone")
        params.unfilled   # ('chi13', 'chi12')

    Each number is a NamedValue, a float that knows its row: when a function
    refuses it (``antoine_c must be greater than 60 (it is 55)``), the
    message ends with the row and file it came from.

    Errors: ValueError naming the keyword and the near names for a name the
    data do not have, or a keyword the program does not take.
    """
    params, rows, unfilled = _core.properties(program, {key: str(value) for key, value in names.items()})
    return Properties({key: NamedValue(value, rows[key]) if isinstance(value, float) and key in rows else value
                       for key, value in params.items()}, unfilled)


_core.use_data_file(_shipped_file())
