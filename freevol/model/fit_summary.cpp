#include "fit_summary.h"

#include "number_text.h"

namespace freevol {

std::string FitSummary(const DiffusionFit& fit)
{
    std::string text;
    for (const FittedKey& key : fit.keys) {
        text += key.key + " = " + suite::FormatExponent(key.value, 5, 2);
        if (key.standardError) text += " ± " + suite::FormatExponent(*key.standardError, 2, 2);
        if (key.interval95)
            text += ", 95 % interval [" + suite::FormatExponent((*key.interval95)[0], 5, 2) + ", " +
                    suite::FormatExponent((*key.interval95)[1], 5, 2) + "]";
        if (!key.standardError) text += " (no standard error: see the warning)";
        text += "\n";
    }
    text += std::to_string(fit.fit.residuals.size()) + " points, " + std::to_string(fit.fit.iterations) +
            (fit.fit.iterations == 1 ? " iteration" : " iterations") + "; residuals of ln D: RMS " + suite::FormatExponent(fit.fit.rms, 3, 2) + ", largest " +
            suite::FormatExponent(fit.fit.largestResidual, 3, 2) + "\n";
    if (!fit.fit.correlation.empty() && fit.keys.size() > 1) {
        text += "correlation:\n";
        for (std::size_t i = 0; i < fit.keys.size(); ++i) {
            text += "  " + fit.keys[i].key + ":";
            for (std::size_t j = 0; j < fit.keys.size(); ++j) text += " " + suite::FormatFixed(fit.fit.correlation(i, j), 4, 3);
            text += "\n";
        }
    }
    for (const std::string& warning : fit.warnings) text += "warning: " + warning + "\n";
    return text;
}

}  // namespace freevol
