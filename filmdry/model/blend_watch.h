#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "blend_system.h"
#include "drying_run.h"
#include "warning_set.h"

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

    std::vector<DryingWarning>& Warnings() { return warnings_.Warnings(); }

private:
    const BlendSystem& system_;
    WarningSet warnings_;
};

}  // namespace filmdry
