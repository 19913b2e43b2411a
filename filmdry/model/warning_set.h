#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "drying_params.h"
#include "drying_run.h"
#include "drying_summary.h"

// What a run's watch keeps: each kind of warning once, as first met, and
// the figures its sentences are written with.

namespace filmdry {

class WarningSet {
public:
    /// Adds `text` at t unless a warning of `kind` was added before.
    void Warn(int kind, double t, std::string text)
    {
        if (std::find(met_.begin(), met_.end(), kind) != met_.end()) return;
        met_.push_back(kind);
        warnings_.push_back({t, std::move(text)});
    }

    std::vector<DryingWarning>& Warnings() { return warnings_; }

private:
    std::vector<DryingWarning> warnings_;
    std::vector<int> met_;  ///< the kinds warned of
};

/// A figure of a warning: four significant digits.
inline std::string WarningFigure(double value) { return FigureText(value, 4); }

/// A temperature of a warning: "80 °C".
inline std::string WarningTemperature(double T) { return FigureText(T) + " °C"; }

/// "the range of <whose>Antoine constants (13.29 to 136.46 °C)".
inline std::string AntoineRange(const DryingParams& p, const std::string& whose = "the ")
{
    return "the range of " + whose + "Antoine constants (" + FigureText(p.antoine_tmin) + " to " +
           WarningTemperature(p.antoine_tmax) + ")";
}

/// Whether T lies outside solvent 1's Antoine range.
inline bool OutsideAntoine(const DryingParams& p, double T) { return T < p.antoine_tmin || T > p.antoine_tmax; }

}  // namespace filmdry
