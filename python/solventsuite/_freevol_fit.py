"""freevol_fit: the free-volume constants fitted to measured D, with their uncertainty."""

import numpy as np

from . import _core
from ._fit import Fit


class FreevolFit(Fit):
    """A fit of freevol's keys to measured D (or D1), with the names of
    ``solventsuite freevol --fit --json``.

    keys: the fitted keys, in order.
    fit: {key: {"value": ..., "stderr": ..., "ci95": (low, high)}}; stderr
    and ci95 are None for a key a warning names.
    values, standard_errors: {key: value}, {key: standard error or None}, in
    each key's own units.
    covariance: the keys' covariance in their own units (by the delta method
    from the scaled form the fit moves them in), a numpy array, NaN where
    JᵀWJ is singular; correlation: the same of the correlation [-].
    residuals: ln D - ln D(model) at each point [-]; rms, max_residual: their
    RMS and largest magnitude [-].
    points, iterations: the number of points and of the minimiser's iterations.
    warnings: one sentence for each pair of keys the data cannot tell apart.
    """

    what = "freevol fit"


def freevol_fit(T, omega1, D, keys=None, sigma=None, *, self_diffusion=False, **fixed):
    """Fits freevol's keys to measured diffusion coefficients D(omega1, T).

    Least squares on ln D (weighted by 1/sigma^2 when sigma is given) by
    Eigen's Levenberg-Marquardt, each key in a form that keeps it in its
    domain (the logarithm of d0, m2j and the other keys above 0), as
    ``solventsuite freevol --fit`` fits. The keys not fitted, and the start
    of those fitted, are the worked example's, a document's keys or
    ``pair=`` as ``solventsuite.freevol`` takes them (``solventsuite.freevol``
    stays the calculation).

    Parameters
    ----------
    T : array-like, one dimension (or one value for every point)
        temperature of each point [C]
    omega1 : array-like, as long as D (or one value)
        solvent weight fraction of each point [-], above 0 and at most 1
    D : array-like, one dimension
        measured mutual diffusion coefficient [cm2/s], above 0; with
        self_diffusion=True the solvent's self-diffusion coefficient D1
    keys : list of str, default None
        the keys to fit, at most 6 of freevol's numeric document keys;
        None: d0 and m2j when the data hold one temperature, else d0, m2j, e
    sigma : array-like or None
        the standard error of each ln D [-]; None: estimated from the scatter
    self_diffusion : bool, default False
        D holds D1, the solvent's self-diffusion coefficient
    **fixed
        freevol's document keys (d0=..., chi=..., pair="toluene/polystyrene")

    Returns
    -------
    FreevolFit

    Errors
    ------
    ValueError with the command line's message: fewer points than keys, a D
    of 0 or below, an unknown key; "no fit: ..." for a start where the model
    has no value or a fit that does not converge.
    """
    T, omega1 = (np.broadcast_to(np.asarray(column, dtype=float), np.shape(D)) for column in (T, omega1))
    return FreevolFit(_core.freevol_fit(T, omega1, D, list(keys or []), sigma, bool(self_diffusion), fixed))


freevol_fit.__module__ = "solventsuite"
