"""Fit: what a fit of the suite's models returns, whatever it fits."""


class Fit:
    """A fit's answer with the names of the command line's --json: keys,
    fit, values, standard_errors, covariance, correlation, residuals, rms,
    max_residual, points, iterations, warnings (see the fit's own class)."""

    what = "fit"

    def __init__(self, result):
        self.keys = list(result["keys"])
        self.fit = {key: dict(entry) for key, entry in result["fit"].items()}
        self.values = {key: entry["value"] for key, entry in self.fit.items()}
        self.standard_errors = {key: entry["stderr"] for key, entry in self.fit.items()}
        for name in ("covariance", "correlation", "residuals", "rms", "max_residual", "points", "iterations",
                     "warnings"):
            setattr(self, name, result[name])

    def __repr__(self):
        shown = ", ".join(f"{key}={value:.6g}" for key, value in self.values.items())
        return f"<{self.what} of {self.points} points: {shown}>"
