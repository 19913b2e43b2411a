#pragma once

#include <string>

#include "diffusion_fit.h"

// A fit told in a few lines of English, for the fit dialog and the plot:
// each key with its standard error and interval, the residuals, the
// correlation and the warnings.

namespace freevol {

/// "d0 = 4.8200E-04 ± 1.2E-06, 95 % interval [4.7900E-04, 4.8500E-04]"
/// per key, then the points, iterations and residuals of ln D, the
/// correlation matrix, and each warning.
std::string FitSummary(const DiffusionFit& fit);

}  // namespace freevol
