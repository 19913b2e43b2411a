#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "blend_system.h"
#include "drying_run.h"

// What a run of two solvents looks at in every state it accepts, as
// StepWatch does for one: its warnings, and where the blend splits into two
// phases, which ends the run.

namespace filmdry {

class BlendWatch {
public:
    explicit BlendWatch(const BlendSystem& system) : system_(system) {}

    /// Adds each kind of warning the first time it is met; returns why the
    /// run must stop at t, if it must, naming the place.
    std::optional<std::string> Look(double t, std::span<const double> y);

    std::vector<DryingWarning>& Warnings() { return warnings_; }

private:
    void Warn(int kind, double t, std::string text);

    const BlendSystem& system_;
    std::vector<DryingWarning> warnings_;
    std::vector<int> met_;
};

}  // namespace filmdry
