"""The solvent-polymer calculators from Python, over numpy arrays.

The same models as the windows (transfit, boilmix, freevol, phimix) and the
command line ``solventsuite``, so every number is theirs, bit for bit.

    phimix(c1, c2, **params)          fractions from concentrations
    boilmix(phi1, phi2, **params)     bubble temperature at 760 mmHg
    freevol(t, omega1, **params)      free-volume diffusion coefficients
    freevol_fit(T, omega1, D, keys=None, sigma=None, **fixed)
                                      freevol's keys fitted to measured D, with their uncertainty
    transfit.fit(omega, d, dconst, omega_g)   the fit of ln D, with statistics
    filmdry.simulate(document_or_params, times), filmdry.dry_time(...)
    filmdry.sweep(grid, client=None)  many drying runs, locally or on Dask
    filmdry.fit_curve(curve, keys=None, **params)
                                      filmdry's keys fitted to a measured drying curve
    read_document(path), write_document(path, program, params)
    properties(program, solvent1=..., pair=..., solvent=..., polymer=...)
                                      parameters from the property data by name

Keyword names are the documents' keys, defaults each program's worked
example; help() on each function lists them with their units.
"""

from . import filmdry, transfit
from ._documents import read_document, write_document
from ._freevol_fit import FreevolFit, freevol_fit
from ._properties import properties
from ._rows import boilmix, freevol, phimix
from ._table import Table

__all__ = ["FreevolFit", "Table", "boilmix", "filmdry", "freevol", "freevol_fit", "phimix", "properties", "read_document", "transfit", "write_document"]
