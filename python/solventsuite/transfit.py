"""transfit: the fit of ln D against the solvent weight fraction."""

import inspect

import numpy as np

from . import _core
from ._signature import document_keys, signature

_PRESETS = {key: preset for key, _cells, _unit, preset in document_keys("transfit")}
_COEFFICIENTS = ("F5", "F6", "F7", "F8", "F9", "F10", "F11")


class Fit:
    """A fitted data set: the coefficients, each row recalculated, and the
    statistics of ``solventsuite transfit --stats``, as attributes.

    F5 ... F11, and ``coefficients``: the fitted coefficients (an array of 7).
    omega, D_cm2_s, Dcalc_cm2_s, ln_deviation_percent, d_deviation_percent:
    the rows as ``--rows`` gives them; the deviation of ln D is
    (ln D - ln Dcalc)/ln D, as the window and its report show it, the
    deviation of D (D - Dcalc)/Dcalc, both in percent. A D 14 % below the
    fit has a d_deviation_percent of -14, and an ln_deviation_percent that
    may be as small as +0.3.
    r_squared_ln_d: R2 of ln D [-], None when every ln D is the same.
    rms_d_deviation_percent, largest_d_deviation_percent: RMS and largest
    magnitude of the rows' deviations of D [%];
    rms_ln_deviation_percent, largest_ln_deviation_percent: the same of ln D.
    standard_error_F5 ... standard_error_F11, and ``standard_errors``: each
    coefficient's standard error, None when the normal matrix is singular.
    condition_number: cond2 of the design matrix [1, x, ..., x^6] [-].
    normal_equations_vs_qr: ||F - F_QR|| / ||F_QR|| against a Householder QR
    solution [-].
    warning: one sentence when the coefficients are not reliable, else "".
    statistics: the figures in the command line's order, as (name, value).
    """

    def __init__(self, result):
        self.coefficients = np.array(result["coefficients"])
        for name, value in zip(_COEFFICIENTS, self.coefficients):
            setattr(self, name, float(value))
        for column in ("omega", "D_cm2_s", "Dcalc_cm2_s", "ln_deviation_percent", "d_deviation_percent"):
            setattr(self, column, result[column])
        self.statistics = list(result["statistics"])
        for name, value in self.statistics:
            setattr(self, name, value)
        errors = [getattr(self, "standard_error_" + name) for name in _COEFFICIENTS]
        self.standard_errors = None if errors[0] is None else np.array(errors)
        self.warning = result["warning"]

    def __repr__(self):
        shown = ", ".join(f"{name}={getattr(self, name):.6g}" for name in _COEFFICIENTS)
        return f"<transfit fit of {len(self.omega)} rows: {shown}>"


_UNSET = object()  # an argument not given: the worked example's, or the document's
_SET_KEYS = ("d", "dconst", "omega_g")  # a data set's own keys: set1.d, set1.dconst, ...


def _arguments(given, data_set, document):
    """The fit's arguments and the keyword each came by: a data set's keys
    of a document (``set1.d``, ...) stand for d, dconst and omega_g; the
    other set's keys and save_file_name take no part in the fit."""
    if data_set not in (1, 2):
        raise ValueError(f"data_set must be 1 or 2, not {data_set!r}")
    names = {key: key for key in given}
    for key, value in document.items():
        table, _, name = key.partition(".")
        if key != "save_file_name" and not (table in ("set1", "set2") and name in _SET_KEYS):
            raise TypeError(f"fit() got an unexpected keyword argument '{key}'")
        if table != f"set{data_set}":
            continue
        if given[name] is not _UNSET:
            raise TypeError(f"fit() got both {name} and {key}")
        given[name], names[name] = value, key
    presets = {"omega": _PRESETS["omega"], **{name: _PRESETS["set1." + name] for name in _SET_KEYS}}
    return {key: presets[key] if value is _UNSET else value for key, value in given.items()}, names


def fit(omega=_UNSET, d=_UNSET, dconst=_UNSET, omega_g=_UNSET, *, count=None, data_set=1, **document):
    """Fits ln D = ln Dconst + F5 x^2 + F6 x^3 + ... + F11 x^8, x = omega - omega_g.

    An ordinary least-squares fit of y = (ln D - ln Dconst)/x^2 as a
    polynomial of degree 6 in x, through the centred normal equations, as the
    transfit window and ``solventsuite transfit DATA --rows --stats`` fit it,
    on any number of rows from 11 up. The defaults are the worked example's
    29 rows of data set 1.

    A transfit document's keys fit its data set as the window's OK does
    (``solventsuite transfit --document PATH``):
    ``transfit.fit(**solventsuite.read_document(path))`` fits set 1,
    ``data_set=2`` set 2.

    Parameters
    ----------
    omega : array-like, one dimension
        solvent weight fraction of each row [-], 0 or more
    d : array-like, as long as omega
        measured diffusion coefficient of each row [cm2/s], above 0
    dconst : default 7.99E-7
        Dconst [cm2/s] (the document key set1.dconst)
    omega_g : default 0.415
        omega_g [-] (the document key set1.omega_g)
    count : default None, every row
        the rows to fit, the first ``count`` of omega and d, as the window
        reads its "Number of Data Set:" [rows]: an integer, of which only the
        low 8 bits count (267 counts 11 rows); rows after them are not read
    data_set : 1 or 2, default 1
        which data set's document keys (``set1.d``, ``set1.dconst``,
        ``set1.omega_g``, or set2's) stand for d, dconst and omega_g
    **document
        the other keys of a transfit document: ``set1.d``, ``set1.dconst``,
        ``set1.omega_g``, the same of set2, and ``save_file_name``, which
        the fit does not use (it writes no report)

    Returns
    -------
    Fit, with the coefficients, the recalculated rows and the statistics as
    attributes.

    Errors
    ------
    ValueError, with the command line's message: dconst or omega_g not a
    number (``dconst: 'nan' is not a number``), a row that cannot
    be measured (``d[3]: Input data is not correct!!``: omega below 0, D of 0
    or below, NaN), a cell that is no number or a counted row that is
    missing (``omega[21]: Input data is not correct!``), a count that is no
    integer (``count: Number of data set is not correctly specified!``),
    fewer than 11 rows (``Number of data set is not enough!``), singular
    normal equations (``This case can not be solved!``), or a floating-point
    fault (``division by zero`` for a row with omega equal to omega_g, say).
    A message names the keyword the value came by (``set1.d[3]: ...`` from a
    document). TypeError for a keyword that is no transfit document key, or
    a value given twice (``d`` and ``set1.d``). MemoryError, before the
    fit, when the recalculated rows' arrays cannot be had. The fit releases
    the GIL, and Ctrl+C stops a long one (KeyboardInterrupt).

    Example
    -------
    >>> fit = solventsuite.transfit.fit()
    >>> round(fit.F5, 2), len(fit.omega)
    (-601.07, 29)
    >>> fit = solventsuite.transfit.fit(count=20)
    >>> round(fit.F5, 2), len(fit.omega)
    (-821.27, 20)
    """
    values, names = _arguments({"omega": omega, "d": d, "dconst": dconst, "omega_g": omega_g}, data_set, document)
    return Fit(_core.transfit_fit(values["omega"], values["d"], values["dconst"], values["omega_g"], count, names))


_shown = signature(
    [("omega", _PRESETS["omega"]), ("d", _PRESETS["set1.d"]), ("dconst", _PRESETS["set1.dconst"]),
     ("omega_g", _PRESETS["set1.omega_g"])], [("count", None), ("data_set", 1)])
fit.__signature__ = _shown.replace(
    parameters=[*_shown.parameters.values(), inspect.Parameter("document", inspect.Parameter.VAR_KEYWORD)])

__all__ = ["Fit", "fit"]
