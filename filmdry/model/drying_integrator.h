#pragma once

#include <optional>
#include <string>
#include <vector>

#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_klu.h>
#include <sunmatrix/sunmatrix_sparse.h>

#include "drying_run.h"
#include "blend_system.h"
#include "drying_system.h"
#include "premade_clones.h"

// CVODE set up for a drying system, of one solvent (DryingSystem) or two
// (BlendSystem): BDF with KLU on the analytic Jacobian, the error weights
// that follow the solvent left, and the calls' checks. A system's unknowns
// are the nodes' u below TemperatureIndex(), θ there, and ∫n dt above it.

namespace filmdry {

/// The largest number of steps a run takes before it gives up.
inline constexpr long kMaxSteps = 200000;

/// The roots a run looks for, in the order CVODE is given them.
enum class RootKind { Dry, Blister, Overheat };

/// What CVODE's callbacks share. They never throw: a fault is kept here and
/// reported as a return code.
template <class System>
struct Callbacks {
    const System& system;
    const DryingNumerics& numerics;
    double evaporatedScale;  // the solvent at the start [g/cm²]
    SparseJacobian jacobian;
    std::string fault;         // our error in the right-hand side or Jacobian
    std::string cvodeMessage;  // CVODE's last error message
    std::vector<RootKind> roots;
};

/// CVODE's objects, freed in any case, those that hold clones before them.
struct Integrator {
    SUNContext context = nullptr;
    std::optional<PremadeClones> clones;
    N_Vector y = nullptr, constraints = nullptr, at = nullptr;
    SUNMatrix matrix = nullptr;
    SUNLinearSolver solver = nullptr;
    void* cvode = nullptr;
    int temperatureIndex;

    /// Makes CVODE for `callbacks.system` from `start` at t = 0, with the
    /// constraint u ≥ 0 at every node. Throws std::bad_alloc when memory
    /// runs out, suite::CalcError (NoSolution) when CVODE cannot start.
    template <class System>
    Integrator(Callbacks<System>& callbacks, std::span<const double> start);
    ~Integrator();
    Integrator(const Integrator&) = delete;
    Integrator& operator=(const Integrator&) = delete;

    /// Constrains θ to ≤ 0 when `heatsUp` (a film no warmer than its air
    /// only gains heat from it), else leaves it free.
    void ConstrainTemperature(bool heatsUp);

    /// Looks for the callbacks' roots from now (none: no root finding).
    template <class System>
    void FindRoots(Callbacks<System>& callbacks);
};

/// A set-up call of CVODE that returned `flag`.
void Check(int flag, const char* call);

/// Why the integrator stopped, in words, with CVODE's reason and what to check.
template <class System>
std::string FailureText(int flag, const Callbacks<System>& c);

}  // namespace filmdry
