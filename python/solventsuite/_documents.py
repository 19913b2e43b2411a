"""The windows' documents: read and written by the suite's document library."""

import os

from . import _core

PROGRAMS = ("transfit", "boilmix", "freevol", "phimix", "filmdry")
# The keywords of a document's arrays of tables: filmdry's [[zone]] are zones=[...].
TABLE_KEYWORDS = {"zone": "zones"}


def read_document(path, program=None):
    """Reads a document (.transfit, .boilmix, .freevol, .phimix, .filmdry).

    Returns a dict of the document's keys: a field that reads as a number is
    a float, any other text a str; an array key (freevol's omega1,
    transfit's omega and set1.d) is a list without the empty cells at its
    end. transfit's rows end at the document's count (the worked example's
    29 when it has none), as the window's OK and ``solventsuite transfit
    --document`` read them; a count that is no integer leaves every row.
    ``program`` defaults to the file's extension. The keys are the
    function's keywords: ``solventsuite.boilmix(**read_document(path))``,
    ``solventsuite.transfit.fit(**read_document(path))``. A filmdry
    document's [[zone]] tables are ``zones``, a list of dicts of each zone's
    keys given: ``solventsuite.filmdry.simulate(**read_document(path))``.

    Errors: ValueError with the document library's message,
    ``<path>:<line>:<column>: <what is wrong>``, for a document that cannot be
    read, is not valid, or is for another program.
    """
    if program is None:
        program = os.path.splitext(os.fspath(path))[1].lstrip(".")
        if program not in PROGRAMS:
            raise ValueError(f"{path}: name the program: the extension is not one of {', '.join(PROGRAMS)}")
    keys = _core.read_document(os.fspath(path), program)
    return {TABLE_KEYWORDS.get(key, key): value for key, value in keys.items()}


def write_document(path, program, params):
    """Writes a document of ``program`` that the window opens: the worked
    example with ``params`` (document keys, as the functions take them) put
    over it. The file is written whole or not at all. Names (``solvent1=``,
    ``pair=``, ``solvent=``, ``polymer=``) fill their keys from the property
    data as in the functions, and the document records them
    (``solvent1_name``, ``pair_name``, ``solvent_name``, ``polymer_name``);
    filmdry's ``zones`` are its [[zone]] tables.

    Errors: ValueError for an unknown program or key, a list given for a key
    of one value, or a name whose keys the data leave unfilled and ``params``
    does not give; OSError (with the window's I/O message) when the file
    cannot be written.

    >>> solventsuite.write_document("mine.phimix", "phimix", {"c1": 0.25})
    >>> solventsuite.read_document("mine.phimix")   # c1 over the worked example
    {'c1': 0.25, 'c2': 0.321, 'rho1': 0.86, 'rho2': 0.88, 'rho_p': 1.083}
    """
    names = {keyword: table for table, keyword in TABLE_KEYWORDS.items()}
    _core.write_document(os.fspath(path), program, {names.get(key, key): value for key, value in dict(params).items()})
