#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drying_run.h"
#include "drying_system.h"
#include "warning_set.h"

// What a drying run looks at in every state it accepts: the warnings its
// figures carry, and where the solution turns unstable, which ends the run.

namespace filmdry {

class StepWatch {
public:
    explicit StepWatch(const DryingSystem& system) : system_(system) {}

    /// Looks at the state y at t [s]. Adds each kind of warning the first
    /// time it is met, with the time; returns why the run must stop there,
    /// if it must, naming the place.
    std::optional<std::string> Look(double t, std::span<const double> y);

    std::vector<DryingWarning>& Warnings() { return warnings_.Warnings(); }

private:
    const DryingSystem& system_;
    WarningSet warnings_;
};

}  // namespace filmdry
