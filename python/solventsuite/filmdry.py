"""filmdry: a solvent-polymer film drying in an oven, one run or a sweep of
many, on the local cores or on a Dask cluster; on a coating line, the oven's
zones at a line speed and the fastest line speed that meets a specification.

The same model as ``solventsuite filmdry``: finite volumes across the film in
polymer-fixed coordinates, freevol's diffusion coefficient, lumped heat, CVODE
(BDF) integrating. Parameters are the keys of a .filmdry document (see
``solventsuite.read_document``); the defaults are the worked example, toluene
in polystyrene, 50 um wet at omega1 0.5, in an oven at 80 degrees C.

A coating line's oven is ``zones=[{...}, ...]``, one dict a zone in the order
the web meets them, with the keys of a document's [[zone]] tables: length
[m], t_air [degrees C], h_top and h_bottom [W/(m2 K)], k_gas [cm/s] (each
required), p1_air [mmHg, 0 when left out] and exhaust_m3_h [m3/h, optional];
with ``line_speed`` [m/min] the run ends at the oven's exit, and the top-level
t_air, p1_air, h_top, h_bottom, k_gas and t_end are not given. ``zones``
replaces the document's zones; a zone's key alone is ``zone[2].t_air``
(``**{"zone[2].t_air": 90}``, or a sweep's key).
"""

import math
import os

import numpy as np

from . import _core
from ._fit import Fit
from ._signature import document_keys
from ._table import Table

SWEEP_COLUMNS = ("dry_time_s", "omega1_mean_end", "residual_end", "peak_blister_margin", "residual_ppm_exit",
                 "t_max_C", "feasible")  # with two solvents residual2_ppm_exit follows residual_ppm_exit
MAX_CASES = 100_000  # as ``solventsuite filmdry --sweep``


def _source(document_or_params, params, zones=None):
    """The document's path ("" for none) and the parameters over it, the
    zones under the document's name of their tables."""
    if zones is not None:
        params = {**params, "zone": zones}
    if document_or_params is None:
        return "", dict(params)
    if isinstance(document_or_params, (str, os.PathLike)):
        return os.fspath(document_or_params), dict(params)
    return "", {**dict(document_or_params), **params}


class Run(Table):
    """The rows of one run over time, as ``solventsuite filmdry --times``
    gives them: t_s [s], omega1_mean (mass-weighted mean solvent weight
    fraction [-]), residual_g_per_g (solvent per polymer [g/g]),
    thickness_um [um], T_C (film temperature [degrees C]), omega1_surface [-],
    flux_g_cm2_s (evaporation flux [g/(cm2 s)]), blister_margin (max over
    the film of a1 p1,sat(T)/p_ambient: 1 or more boils [-]), skin_index
    (1 - n1/n1*, n1* the flux at the film's mean composition [-]; NaN where
    the gas side carries none), residual_ppm [ppm of the film], residual_mg_m2
    [mg/m2], with zones x_m (from the oven's entry [m]) and zone (from 1; at
    a boundary the zone it leaves), with two solvents (solvent2_omega > 0)
    solvent 2's omega2_mean [-], omega2_surface [-], flux2_g_cm2_s
    [g/(cm2 s)], residual2_ppm [ppm of the film] and residual2_mg_m2
    [mg/m2] (omega1_mean and residual_ppm stay solvent 1's), and status (rows after a run that stopped
    are NaN, with why; a row the run reached keeps its figures, with
    "warning: ..." when the run met something its reader should know by then,
    "warning: boiling" first where the blister margin is 1 or more).
    ``dry_time_s``: when the mean omega1 first reaches target_omega1 [s], NaN
    when not within the run; ``t_end``: the run's end [s], with zones the
    oven's exit; ``blister``: None, or when the blister margin first reached
    1, ``{"t_s": ..., "zone": ...}``."""

    def __init__(self, table, dry_time, t_end, blister):
        super().__init__("filmdry", *table)
        self.__dict__["dry_time_s"] = dry_time
        self.__dict__["t_end"] = t_end
        self.__dict__["blister"] = None if blister is None else {"t_s": blister[0], "zone": blister[1]}


def simulate(document_or_params=None, times=None, zones=None, **params):
    """Runs a film's drying from 0 to t_end and returns its rows at `times`.

    document_or_params: the path of a .filmdry document, or a dict of its
    keys, or None for the worked example; keyword arguments go over it.
    times: ascending times within 0 and t_end [s]; by default 61 from 0 to
    t_end, with zones 20 a zone (each zone's exit among them). zones: the
    oven's zones, a list of dicts (see the module's help), with line_speed
    [m/min]. Returns a Run (a Table with ``dry_time_s`` and ``blister``).

    solvent, polymer, solvent2: names in the property data (``solventsuite
    data`` lists them), as ``solventsuite filmdry --solvent/--polymer/
    --solvent2``: each fills its group's keys and, with a polymer, the
    pair's chi, d0, e and m2j (solvent 2's under its solvent2_ keys), over
    the document and before the other keywords; the names are recorded as
    solvent_name, polymer_name and solvent2_name. chi_solvents is never in
    the data, and solvent2_omega says how much of solvent 2 there is. A key of a named group (a solvent's or
    polymer's own, or the pair's) that the data have no value for would keep
    the worked example's: ValueError lists those keys, unless each is given
    as a keyword, by the document or, in sweep(), by the grid.

    ValueError, with the command line's message, for a key that is unknown
    or not a number (``thickness: 'abc' is not a number``), a name
    the data do not have or keys its data leave unfilled (``the property data
    have no value of v1_star, ... for acetone in poly(vinyl acetate), and the
    worked example's would be used: give each as a keyword (v1_star=…)``), a value
    out of its domain (``thickness must be greater than 0 (it is -5)``), or
    times that do not ascend within 0 and t_end. The run itself releases the
    GIL; Ctrl+C stops it (KeyboardInterrupt). MemoryError, before the run,
    when the rows' arrays cannot be had.

    Parameters
    ----------
    {keys}

    >>> run = solventsuite.filmdry.simulate(times=[0, 600])
    >>> run.omega1_mean, run.dry_time_s
    (array([0.5      , 0.0908839]), 344.16...)
    >>> solventsuite.filmdry.simulate(thickness="abc")
    Traceback (most recent call last):
    ValueError: thickness: 'abc' is not a number

    Three zones of 2 m at 5 m/min, a 25 um film; its exit at 72 s:

    >>> air = {"length": 2, "h_top": 30, "h_bottom": 30, "k_gas": 1.3}
    >>> oven = [{**air, "t_air": 80}, {**air, "t_air": 100}, {**air, "t_air": 120}]
    >>> run = solventsuite.filmdry.simulate(zones=oven, line_speed=5, thickness=25)
    >>> run.t_end, run.rows, run.zone[-1], run.blister
    (72.0, 58, 3.0, None)
    >>> round(run.residual_ppm[-1])
    39894
    >>> solventsuite.filmdry.simulate(zones=oven, line_speed=5, t_air=90)
    Traceback (most recent call last):
    ValueError: t_air has no place beside zones, which replace it (given by t_air)

    A second solvent needs every solvent2_ key but those with a default:

    >>> solventsuite.filmdry.simulate(solvent2_omega=0.1)
    Traceback (most recent call last):
    ValueError: solvent2_m must be given with solvent2_omega > 0
    """
    path, merged = _source(document_or_params, params, zones)
    return Run(*_core.filmdry_simulate(path, merged, None if times is None else np.asarray(times, float)))


def dry_time(document_or_params=None, zones=None, **params):
    """The dry time [s]: when the film's mean omega1 first reaches
    target_omega1 (0 when it starts there), NaN when not within t_end.

    Arguments as for simulate(). ValueError as there, and with the run's
    status (why it stopped) whenever the run does not complete to t_end, even
    if the film was dry before it stopped: the figure of such a run is not
    one to use. Ctrl+C stops the run (KeyboardInterrupt).
    """
    path, merged = _source(document_or_params, params, zones)
    return _core.filmdry_dry_time(path, merged)


class LineSpeed:
    """The fastest line speed that fastest_line_speed() found, under the names
    of ``solventsuite filmdry --fastest-line-speed --json``:
    line_speed_m_min [m/min], residual_ppm_exit (at the oven's exit at that
    speed [ppm]), peak_blister_margin [-], binding (what fails at the next
    faster speed tried: "spec_ppm", "spec_mg_m2", "t_substrate_max" or
    "blister"; None when the fastest speed allowed is feasible) and runs (the
    drying runs made)."""

    __slots__ = ("line_speed_m_min", "residual_ppm_exit", "peak_blister_margin", "binding", "runs")

    def __init__(self, line_speed_m_min, residual_ppm_exit, peak_blister_margin, binding, runs):
        self.line_speed_m_min = line_speed_m_min
        self.residual_ppm_exit = residual_ppm_exit
        self.peak_blister_margin = peak_blister_margin
        self.binding = binding
        self.runs = runs

    def __repr__(self):
        fields = ", ".join(f"{name}={getattr(self, name)!r}" for name in self.__slots__)
        return f"LineSpeed({fields})"


def fastest_line_speed(min, max, document_or_params=None, zones=None, **params):
    """The fastest line speed from `min` to `max` [m/min] at which the oven's
    exit meets every given specification (spec_ppm, spec_mg_m2,
    t_substrate_max) and the film never blisters, as ``solventsuite filmdry
    --fastest-line-speed MIN:MAX``: 16 speeds evenly over the range on every
    core, then bisection to 1e-3 relative between the fastest feasible one and
    the next. The parameters as for simulate(); they must have zones, and
    line_speed may be left out. Returns a LineSpeed.

    ValueError as for simulate(), and with the search's words when no sampled
    speed is feasible (the best each constraint came to). Ctrl+C stops the
    search (KeyboardInterrupt).

    >>> air = {"length": 2, "h_top": 30, "h_bottom": 30, "k_gas": 1.3}
    >>> oven = [{**air, "t_air": 80}, {**air, "t_air": 100}, {**air, "t_air": 120}]
    >>> best = solventsuite.filmdry.fastest_line_speed(1, 200, zones=oven, thickness=25, spec_ppm=50000)
    >>> round(best.line_speed_m_min, 2), best.binding, best.runs
    (7.85, 'spec_ppm', 27)
    >>> solventsuite.filmdry.fastest_line_speed(1, 200, zones=oven, thickness=25, spec_ppm=1000)
    Traceback (most recent call last):
    ValueError: no line speed from 1 to 200 m/min meets every specification without blisters; ...
    """
    path, merged = _source(document_or_params, params, zones)
    return LineSpeed(*_core.filmdry_fastest_line_speed(path, merged, float(min), float(max)))


def grid_cases(grid):
    """The keys of `grid` (a dict of key -> values) and every combination of
    their values, one row a case, the last key varying fastest."""
    keys = list(grid)
    axes = [np.asarray(grid[key], float).ravel() for key in keys]
    mesh = np.meshgrid(*axes, indexing="ij")
    return keys, np.column_stack([m.ravel() for m in mesh]) if keys else np.empty((1, 0))


def _run_cases(path, params, keys, cases, threads):
    """One chunk of a sweep's cases as a Table, on `threads` threads (0: every core)."""
    names, columns, status = _core.filmdry_sweep(path, params, keys, cases, threads)
    table = Table("filmdry", names, columns, status)
    parts = {name: table[name] for name in table}
    parts["feasible"] = parts["feasible"] == 1.0  # False where not computed: the status says why
    return parts


def sweep(grid, client=None, document_or_params=None, chunks=None, max_cases=MAX_CASES, zones=None, **params):
    """Runs every case of a grid to t_end and returns one table, in grid order.

    grid: a dict of document keys to their values, e.g.
    ``{"t_air": [60, 80, 100], "k_gas": [0.5, 1.3], "thickness": [30, 50]}``,
    or on a coating line ``{"line_speed": [2, 4], "zone[2].t_air": [90, 110]}``;
    every combination is a case, the last key varying fastest (as
    ``solventsuite filmdry --sweep``). The other parameters come from
    document_or_params and the keywords, as for simulate().

    client: None runs the cases on the local cores. A dask.distributed Client
    maps them over its cluster in chunks (by default four per worker thread)
    and gathers one table; the workers need solventsuite importable.

    max_cases: at most this many cases (100,000 by default, as the command
    line); a larger grid raises ValueError naming its count, before anything
    runs. Pass a larger max_cases to run it.

    Returns a Table with a column per swept key, then dry_time_s [s, NaN when
    not dry within t_end, and the status begins with "not dry within t_end"],
    omega1_mean_end [-], residual_end [g/g], peak_blister_margin [-],
    residual_ppm_exit [ppm], with two solvents (in the keywords or the
    grid's solvent2_omega) residual2_ppm_exit [ppm, NaN for a case of one
    solvent], t_max_C (the film's highest [degrees C]),
    feasible (bool: every given specification met, no blister) and status: a case whose
    parameters are out of their domain or whose run stops has NaN figures and
    the reason, the other cases are computed; a case with "warning: ..."
    keeps its figures. On the local cores Ctrl+C stops the sweep
    (KeyboardInterrupt).

    Parameters
    ----------
    The keys of grid and the keywords: those of simulate(), any with a number
    in the grid:

    {keys}
    """
    path, merged = _source(document_or_params, params, zones)
    count = math.prod(np.size(grid[key]) for key in grid)
    if count > max_cases:
        raise ValueError(f"the grid has {count:,} cases, more than max_cases={max_cases:,}; "
                         f"pass max_cases={count} to run them all")
    keys, cases = grid_cases(grid)
    if client is None:
        results = [_run_cases(path, merged, keys, cases, 0)]
    else:
        if chunks is None:
            chunks = 4 * max(1, sum(client.nthreads().values()))
        parts = np.array_split(cases, max(1, min(chunks, len(cases))))
        futures = client.map(_run_cases, [path] * len(parts), [merged] * len(parts), [keys] * len(parts), parts,
                             [1] * len(parts), pure=False)
        results = client.gather(futures)
    columns = {key: cases[:, i] for i, key in enumerate(keys)}
    for name in results[0]:  # the figures' columns, then the status
        columns[name] = np.concatenate([part[name] for part in results])
    return Table.from_columns("filmdry", columns)


class CurveFit(Fit):
    """A fit of filmdry's keys to a measured drying curve, with the names of
    ``solventsuite filmdry --fit-curve --json``.

    keys: the fitted keys, in order.
    fit: {key: {"value": ..., "stderr": ..., "ci95": (low, high)}}; stderr
    and ci95 are None for a key a warning names.
    values, standard_errors: {key: value}, {key: standard error or None}, in
    each key's own units.
    covariance: the keys' covariance in their own units, a numpy array, NaN
    where JᵀWJ is singular; correlation: the same of the correlation [-].
    quantity: the curve's measured column ("mass_g_m2", "residual_g_per_g"
    or "omega1_mean"); residuals: measured - model at each point, in its
    unit; rms, max_residual: their RMS and largest magnitude.
    points, iterations: the number of points and of the minimiser's iterations.
    warnings: one sentence for each pair of keys the curve cannot tell apart.
    """

    what = "drying-curve fit"

    def __init__(self, result):
        super().__init__(result)
        self.quantity = result["quantity"]


def fit_curve(curve, keys=None, document_or_params=None, zones=None, **params):
    """Fits filmdry's keys to a measured drying curve.

    Least squares on the measured column (weighted by 1/sigma^2 when sigma
    is given) by Eigen's Levenberg-Marquardt, each residual a run of the
    model at the curve's times (central differences of whole runs for the
    Jacobian), each key in a form that keeps it in its domain (the logarithm
    of d0, k_gas and the other keys above 0), as ``solventsuite filmdry
    --fit-curve`` fits. The keys not fitted, and the start of those fitted,
    are the worked example's, a document's or the keywords, as simulate()
    takes them. The fit runs on a worker with the GIL released; Ctrl+C stops
    it (KeyboardInterrupt) within a step of its run.

    Parameters
    ----------
    curve : str, path or dict
        a CSV file's path (header t_s and one of mass_g_m2, residual_g_per_g
        or omega1_mean, sigma optional), or a dict of those columns: t_s
        [s], ascending from 0; mass_g_m2, the film's mass per area, polymer
        and solvent [g/m2], or residual_g_per_g, solvent per polymer [g/g],
        or omega1_mean, the mean solvent weight fraction [-]; sigma, each
        point's standard error in that column's unit (None: estimated from
        the scatter)
    keys : list of str, default None
        the keys to fit, at most 6 of filmdry's numeric keys but t_end,
        target_omega1 and the data's ranges; None: d0 and k_gas
    document_or_params, zones, **params
        the start, as simulate() takes it (no zones: a curve is of one oven)

    Returns
    -------
    CurveFit

    Errors
    ------
    ValueError with the command line's message: a bad curve (``curve.csv:3:1:
    t_s must not fall from the row before``), fewer points than keys, an
    unknown key, a value out of its domain; "no fit: ..." for a start where
    the run has no value or a fit that does not converge.

    >>> solventsuite.filmdry.fit_curve({"t_s": [0, 10], "mass_g_m2": [46, 0]})
    Traceback (most recent call last):
    ValueError: point 2: mass_g_m2 must be above 0
    """
    path, merged = _source(document_or_params, params, zones)
    if isinstance(curve, (str, os.PathLike)):
        with open(curve, encoding="utf-8") as file:
            text = file.read()
        return CurveFit(_core.filmdry_fit_curve(text, os.fspath(curve), None, list(keys or []), path, merged))
    return CurveFit(_core.filmdry_fit_curve(None, "", dict(curve), list(keys or []), path, merged))


def _key_lines():
    """Every key of a .filmdry document with the worked example's value and
    its unit, from the document's own schema."""
    lines = []
    for key, _cells, unit, preset in document_keys("filmdry"):
        default = "no default" if preset is None else f"default {preset!r}"
        lines += [f"{key} : {default}", f"    {unit}"]
    return "\n    ".join(lines)


for _function in (simulate, sweep):
    _function.__doc__ = _function.__doc__.replace("{keys}", _key_lines())

__all__ = ["CurveFit", "LineSpeed", "Run", "dry_time", "fastest_line_speed", "fit_curve", "grid_cases", "simulate", "sweep"]
