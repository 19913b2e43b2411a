"""filmdry: a solvent-polymer film drying in an oven, one run or a sweep of
many, on the local cores or on a Dask cluster.

The same model as ``solventsuite filmdry``: finite volumes across the film in
polymer-fixed coordinates, freevol's diffusion coefficient, lumped heat, CVODE
(BDF) integrating. Parameters are the keys of a .filmdry document (see
``solventsuite.read_document``); the defaults are the worked example, toluene
in polystyrene, 50 um wet at omega1 0.5, in an oven at 80 degrees C.
"""

import math
import os

import numpy as np

from . import _core
from ._table import Table

SWEEP_COLUMNS = ("dry_time_s", "omega1_mean_end", "residual_end")
MAX_CASES = 100_000  # as ``solventsuite filmdry --sweep``


def _source(document_or_params, params):
    """The document's path ("" for none) and the parameters over it."""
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
    flux_g_cm2_s (evaporation flux [g/(cm2 s)]) and status (rows after a run
    that stopped are NaN, with why; a row the run reached keeps its figures,
    with "warning: ..." when the run met something its reader should know
    by then). ``dry_time_s``: when the mean omega1 first
    reaches target_omega1 [s], NaN when not within t_end; ``t_end`` [s]."""

    def __init__(self, table, dry_time, t_end):
        super().__init__("filmdry", *table)
        self.__dict__["dry_time_s"] = dry_time
        self.__dict__["t_end"] = t_end


def simulate(document_or_params=None, times=None, **params):
    """Runs a film's drying from 0 to t_end and returns its rows at `times`.

    document_or_params: the path of a .filmdry document, or a dict of its
    keys, or None for the worked example; keyword arguments go over it.
    times: ascending times within 0 and t_end [s]; by default 61 from 0 to
    t_end. Returns a Run (a Table with ``dry_time_s``).

    solvent, polymer: names in the property data (``solventsuite data``
    lists them), as ``solventsuite filmdry --solvent/--polymer``: each fills
    its group's keys and, with both, their pair's chi, d0, e and m2j, over
    the document and before the other keywords; the names are recorded as
    solvent_name and polymer_name. A key of a named group (a solvent's or
    polymer's own, or the pair's) that the data have no value for would keep
    the worked example's: ValueError lists those keys, unless each is given
    as a keyword, by the document or, in sweep(), by the grid.

    ValueError, with the command line's message, for a key that is unknown
    or not a number (``thickness: 'abc' は浮動小数点数ではありません``), a name
    the data do not have or keys its data leave unfilled (``the property data
    have no value of v1_star, ... for acetone in poly(vinyl acetate), and the
    worked example's would be used: give each as a keyword (v1_star=…)``), a value
    out of its domain (``thickness must be greater than 0 (it is -5)``), or
    times that do not ascend within 0 and t_end. The run itself releases the
    GIL; Ctrl+C stops it (KeyboardInterrupt). MemoryError, before the run,
    when the rows' arrays cannot be had.
    """
    path, merged = _source(document_or_params, params)
    return Run(*_core.filmdry_simulate(path, merged, None if times is None else np.asarray(times, float)))


def dry_time(document_or_params=None, **params):
    """The dry time [s]: when the film's mean omega1 first reaches
    target_omega1 (0 when it starts there), NaN when not within t_end.

    Arguments as for simulate(). ValueError as there, and with the run's
    status (why it stopped) whenever the run does not complete to t_end, even
    if the film was dry before it stopped: the figure of such a run is not
    one to use. Ctrl+C stops the run (KeyboardInterrupt).
    """
    path, merged = _source(document_or_params, params)
    return _core.filmdry_dry_time(path, merged)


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
    return {name: table[name] for name in table}


def sweep(grid, client=None, document_or_params=None, chunks=None, max_cases=MAX_CASES, **params):
    """Runs every case of a grid to t_end and returns one table, in grid order.

    grid: a dict of document keys to their values, e.g.
    ``{"t_air": [60, 80, 100], "k_gas": [0.5, 1.3], "thickness": [30, 50]}``;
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
    not dry within t_end], omega1_mean_end [-], residual_end [g/g] and
    status: a case whose parameters are out of their domain or whose run
    stops has NaN figures and the reason, the other cases are computed; a
    case with "warning: ..." keeps its figures. On the local cores Ctrl+C
    stops the sweep (KeyboardInterrupt).
    """
    path, merged = _source(document_or_params, params)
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
    for name in (*SWEEP_COLUMNS, "status"):
        columns[name] = np.concatenate([part[name] for part in results])
    return Table.from_columns("filmdry", columns)


__all__ = ["Run", "dry_time", "grid_cases", "simulate", "sweep"]
