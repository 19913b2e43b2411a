/*
 * Turns a fit's result into named keys and English text, and checks the keys asked for.
 * CheckFitKeys throws on the first fault it finds and changes nothing. FittedKeys pairs names with
 * estimates by position alone, and FitSummary prints whichever of the uncertainties the fit was
 * able to give.
 */
#include "fit_report.h"

#include <algorithm>
#include <set>

#include "number_text.h"

namespace suite::fit {

std::vector<FittedKey> FittedKeys(const std::vector<std::string>& keys, const FitResult& fit)
{
    std::vector<FittedKey> fitted;
    for (std::size_t j = 0; j < keys.size(); ++j) {
        // `fit` must have an estimate for each key, in the same order; Fit fills them only when it
        // converged.
        const Estimate& e = fit.estimates[j];
        fitted.push_back({keys[j], e.value, e.standardError, e.interval95});
    }
    return fitted;
}

std::string FitSummary(const std::vector<FittedKey>& keys, const FitResult& fit,
                       const std::vector<std::string>& warnings, const std::string& residuals)
{
    std::string text;
    for (const FittedKey& key : keys) {
        text += key.key + " = " + FormatExponent(key.value, 5, 2);
        if (key.standardError) text += " ± " + FormatExponent(*key.standardError, 2, 2);
        // The interval is tested apart from the error, since a fit can give a standard error
        // without an interval.
        if (key.interval95)
            text += ", 95 % interval [" + FormatExponent((*key.interval95)[0], 5, 2) + ", " +
                    FormatExponent((*key.interval95)[1], 5, 2) + "]";
        if (!key.standardError) text += " (no standard error: see the warning)";
        text += "\n";
    }
    text += std::to_string(fit.residuals.size()) + " points, " + std::to_string(fit.iterations) +
            (fit.iterations == 1 ? " iteration" : " iterations") + "; residuals of " + residuals + ": RMS " +
            FormatExponent(fit.rms, 3, 2) + ", largest " + FormatExponent(fit.largestResidual, 3, 2) + "\n";
    // The matrix is empty when the fit was singular or had no finite covariance, and for a single
    // key it would only say 1.
    if (!fit.correlation.empty() && keys.size() > 1) {
        text += "correlation:\n";
        for (std::size_t i = 0; i < keys.size(); ++i) {
            text += "  " + keys[i].key + ":";
            for (std::size_t j = 0; j < keys.size(); ++j) text += " " + FormatFixed(fit.correlation(i, j), 4, 3);
            text += "\n";
        }
    }
    for (const std::string& warning : warnings) text += "warning: " + warning + "\n";
    return text;
}

void CheckFitKeys(const std::vector<std::string>& keys, const std::vector<std::string>& fittable, std::size_t most)
{
    // The count is checked before any name, so too many keys are reported as such even if some are
    // unknown.
    if (keys.size() > most)
        throw FitKeyError("a fit takes at most " + std::to_string(most) + " keys, and " + std::to_string(keys.size()) +
                          " are given");
    std::set<std::string> seen;
    for (const std::string& key : keys) {
        if (std::find(fittable.begin(), fittable.end(), key) == fittable.end()) {
            std::string list;
            for (const std::string& k : fittable) list += (list.empty() ? "" : ", ") + k;
            throw FitKeyError("'" + key + "' is not a key a fit can take: they are " + list);
        }
        // insert reports false for a name already in the set, so the second of two equal keys is
        // the one refused.
        if (!seen.insert(key).second) throw FitKeyError("the key '" + key + "' is given twice");
    }
}

}  // namespace suite::fit
