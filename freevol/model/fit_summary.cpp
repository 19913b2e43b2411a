/*
 * Passes the fit's parts to the shared summary, labelled "ln D".
 */
#include "fit_summary.h"

namespace freevol {

std::string FitSummary(const DiffusionFit& fit) { return suite::fit::FitSummary(fit.keys, fit.fit, fit.warnings, "ln D"); }

}  // namespace freevol
