/*
 * Integrates the equations of DryingSystem over time with CVODE and collects the film's state at
 * the asked times. RunDrying checks its input, sets up the integrator, then takes one internal
 * step at a time; after each it tests the solution, notes the dry time, writes the outputs that
 * fell due and asks whether to go on. CVODE reaches the model through C callbacks that share one
 * Callbacks object. Bad input and a failed setup throw, while trouble during the integration ends
 * the run with a status and keeps the rows written so far.
 */
#include "drying_run.h"

#include <cstdlib>
#include <memory>

#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_klu.h>
#include <sunmatrix/sunmatrix_sparse.h>

#include "calc_error.h"
#include "drying_system.h"
#include "number_text.h"

namespace filmdry {

namespace {

constexpr double kMicrometrePerCm = 1e4;
constexpr long kMaxSteps = 200000;
constexpr double kLostSolvent = 1e-3;  ///< the most negative solvent a state may hold, of that at the start

/// What CVODE's callbacks share. They never throw: a fault is kept here and
/// reported as a return code.
struct Callbacks {
    // Held by reference, so the system must outlive this object and the integrator that points to
    // it.
    const DryingSystem& system;
    // Kept between calls so that its vectors can reuse their storage.
    SparseJacobian jacobian;
    std::string fault;         // our error in the right-hand side or Jacobian
    std::string cvodeMessage;  // CVODE's last error message
};

// Both views alias the vector's own storage and last only as long as it does.
std::span<const double> View(N_Vector v, int size) { return {N_VGetArrayPointer(v), static_cast<std::size_t>(size)}; }
std::span<double> Edit(N_Vector v, int size) { return {N_VGetArrayPointer(v), static_cast<std::size_t>(size)}; }

int RightHandSide(sunrealtype t, N_Vector y, N_Vector dydt, void* data)
{
    auto* c = static_cast<Callbacks*>(data);
    try {
        c->system.RightHandSide(t, View(y, c->system.Size()), Edit(dydt, c->system.Size()));
        return 0;
    } catch (const suite::CalcError& e) {
        // Not cleared when a later attempt succeeds, hence the "last fault" wording in RunDrying.
        c->fault = suite::EnglishMessage(e);
        return 1;  // recoverable: CVODE retries with a smaller step
    } catch (...) {
        c->fault = "out of memory";
        // A negative code is unrecoverable: CVODE gives up instead of retrying.
        return -1;
    }
}

int Jacobian(sunrealtype t, N_Vector y, N_Vector, SUNMatrix J, void* data, N_Vector, N_Vector, N_Vector)
{
    auto* c = static_cast<Callbacks*>(data);
    try {
        c->system.Jacobian(t, View(y, c->system.Size()), c->jacobian);
        const SparseJacobian& s = c->jacobian;
        const auto entries = static_cast<sunindextype>(s.values.size());
        // Growing the matrix can move its arrays, so it happens before their pointers are fetched
        // below.
        if (SUNSparseMatrix_NNZ(J) < entries && SUNSparseMatrix_Reallocate(J, entries) != 0) return -1;
        std::copy(s.columnStart.begin(), s.columnStart.end(), SUNSparseMatrix_IndexPointers(J));
        std::copy(s.rows.begin(), s.rows.end(), SUNSparseMatrix_IndexValues(J));
        std::copy(s.values.begin(), s.values.end(), SUNSparseMatrix_Data(J));
        return 0;
    } catch (const suite::CalcError& e) {
        c->fault = suite::EnglishMessage(e);
        return 1;
    } catch (...) {
        c->fault = "out of memory";
        return -1;
    }
}

int DryRoot(sunrealtype, N_Vector y, sunrealtype* g, void* data)
{
    auto* c = static_cast<Callbacks*>(data);
    // Positive while the film is wetter than the target and zero at the dry time: a mean of 0.15
    // against a target of 0.1 gives 0.05.
    g[0] = c->system.MeanOmega1(View(y, c->system.Size())) - c->system.Params().target_omega1;
    return 0;
}

void KeepError(int, const char*, const char*, char* message, void* data)
{
    static_cast<Callbacks*>(data)->cvodeMessage = message;
}

/// CVODE's objects, freed in any case.
struct Integrator {
    SUNContext context = nullptr;
    N_Vector y = nullptr, tolerances = nullptr, at = nullptr;
    SUNMatrix matrix = nullptr;
    SUNLinearSolver solver = nullptr;
    void* cvode = nullptr;

    ~Integrator()
    {
        // The integrator goes before the solver, matrix and vectors it was given, and the context
        // last because the others were created in it. Null members are skipped, so a setup that
        // stopped halfway is freed correctly.
        if (cvode) CVodeFree(&cvode);
        if (solver) SUNLinSolFree(solver);
        if (matrix) SUNMatDestroy(matrix);
        for (N_Vector v : {y, tolerances, at})
            if (v) N_VDestroy(v);
        if (context) SUNContext_Free(&context);
    }
};

std::string FlagName(int flag)
{
    char* name = CVodeGetReturnFlagName(flag);
    std::string text = name ? name : "unknown";
    // CVODE allocates the name with malloc and leaves it to the caller to free.
    std::free(name);
    return text;
}

void CheckTimes(std::span<const double> times, double tEnd, const char* what)
{
    double before = 0.0;
    for (const double t : times) {
        // The negated form also refuses NaN. Equal neighbours pass: 0, 0, 5 is accepted for a tEnd
        // of 5 or more.
        if (!(t >= before && t <= tEnd)) {
            throw suite::CalcError(suite::ErrorKind::OutOfDomain, std::string(what) + " must ascend from 0 to t_end (" +
                                                                      suite::ShortestText(tEnd) + " s)");
        }
        before = t;
    }
}

DryingRow RowAt(const DryingSystem& s, double t, std::span<const double> y)
{
    const int n = s.Nodes();
    // The values follow the field order of DryingRow; reordering that struct would silently swap
    // figures, since they are all doubles. Thickness alone changes unit, from cm to µm, and node n
    // - 1 is the surface.
    return {t,
            s.MeanOmega1(y),
            s.SolventMass(y) / s.PolymerMass(),
            s.Thickness(y) * kMicrometrePerCm,
            y[static_cast<std::size_t>(s.TemperatureIndex())],
            s.Omega1(y[static_cast<std::size_t>(n - 1)]),
            s.Flux(y),
            s.SolventMass(y),
            y[static_cast<std::size_t>(s.EvaporatedIndex())]};
}

DryingProfile ProfileAt(const DryingSystem& s, double t, std::span<const double> y)
{
    DryingProfile profile{t, s.Heights(y), {}};
    for (double& z : profile.z) z *= kMicrometrePerCm;
    for (int k = 0; k < s.Nodes(); ++k) profile.omega1.push_back(s.Omega1(y[static_cast<std::size_t>(k)]));
    return profile;
}

}  // namespace

std::vector<double> EvenTimes(double tEnd, int count)
{
    std::vector<double> times;
    // A count of 1 would divide by zero, so it yields tEnd alone. EvenTimes(600, 4) gives 0, 200,
    // 400, 600.
    for (int k = 0; k < count; ++k) times.push_back(count == 1 ? tEnd : tEnd * k / (count - 1));
    return times;
}

DryingResult RunDrying(const DryingParams& params, std::span<const double> rowTimes,
                       std::span<const double> profileTimes, const DryingNumerics& numerics, const Progress& progress)
{
    // The parameters are checked before the system is built, because its constructor divides by
    // several of them.
    Validate(params);
    CheckTimes(rowTimes, params.t_end, "The output times");
    CheckTimes(profileTimes, params.t_end, "The profile times");
    const DryingSystem system(params, numerics.nodes, numerics.grading);
    const int size = system.Size();
    // Declared before the integrator, so it is destroyed after CVODE, which holds its address.
    Callbacks callbacks{system, {}, {}, {}};

    DryingResult result;
    const std::vector<double> start = system.InitialState();

    Integrator in;
    // Throwing unwinds through `in`, whose destructor frees what was already created.
    const auto fail = [&](const char* what) {
        throw suite::CalcError(suite::ErrorKind::InvalidOperation, std::string("CVODE could not start: ") + what);
    };
    if (SUNContext_Create(nullptr, &in.context) != 0) fail("SUNContext_Create");
    in.y = N_VNew_Serial(size, in.context);
    in.tolerances = N_VNew_Serial(size, in.context);
    in.at = N_VNew_Serial(size, in.context);
    if (!in.y || !in.tolerances || !in.at) fail("N_VNew_Serial");
    std::copy(start.begin(), start.end(), N_VGetArrayPointer(in.y));
    const std::span<double> atol = Edit(in.tolerances, size);
    // Tolerances follow the size of what they guard. With the default parameters u starts at 0.588
    // / 0.5 = 1.176, so its tolerance is about 1.2e-8; temperature and evaporated mass have other
    // units and get their own.
    std::fill(atol.begin(), atol.end(), numerics.absoluteTolerance * system.U0());
    atol[static_cast<std::size_t>(system.TemperatureIndex())] = numerics.temperatureTolerance;
    atol[static_cast<std::size_t>(system.EvaporatedIndex())] = numerics.absoluteTolerance * system.SolventMass(start);

    in.cvode = CVodeCreate(CV_BDF, in.context);
    if (!in.cvode) fail("CVodeCreate");
    if (CVodeInit(in.cvode, RightHandSide, 0.0, in.y) != CV_SUCCESS) fail("CVodeInit");
    CVodeSetErrHandlerFn(in.cvode, KeepError, &callbacks);
    if (CVodeSVtolerances(in.cvode, numerics.relativeTolerance, in.tolerances) != CV_SUCCESS) fail("CVodeSVtolerances");
    // This is the data pointer the right-hand side, Jacobian and root function cast back to
    // Callbacks; it must be set before the first step.
    CVodeSetUserData(in.cvode, &callbacks);
    in.matrix = SUNSparseMatrix(size, size, system.JacobianEntries(), CSC_MAT, in.context);
    if (!in.matrix) fail("SUNSparseMatrix");
    in.solver = SUNLinSol_KLU(in.y, in.matrix, in.context);
    if (!in.solver) fail("SUNLinSol_KLU");
    // Tridiagonal with T's and ∫n1's rows and columns last: an arrow, which
    // factors without fill in its natural order.
    SUNLinSol_KLUSetOrdering(in.solver, 2);
    if (CVodeSetLinearSolver(in.cvode, in.solver, in.matrix) != CV_SUCCESS) fail("CVodeSetLinearSolver");
    CVodeSetJacFn(in.cvode, Jacobian);
    CVodeSetMaxNumSteps(in.cvode, kMaxSteps);
    // Keeps the integrator from stepping past t_end and makes the last step land there, which ends
    // the loop below.
    CVodeSetStopTime(in.cvode, params.t_end);
    // The dry time: the first time the mean ω1 falls to the target.
    if (system.MeanOmega1(start) <= params.target_omega1) {
        // A film that starts at or below the target needs no root search.
        result.dryTime = 0.0;
    } else {
        // Reports downward crossings only, so a film taking up solvent through the target does not
        // count as dry.
        int falling = -1;
        CVodeRootInit(in.cvode, 1, DryRoot);
        CVodeSetRootDirection(in.cvode, &falling);
    }

    // These cursors only move forward, which is why CheckTimes insists on ascending times.
    std::size_t nextRow = 0, nextProfile = 0;
    // Writes every row and profile due by `until`, from CVODE's interpolant.
    const auto emit = [&](double until) {
        while (true) {
            const bool row = nextRow < rowTimes.size() && rowTimes[nextRow] <= until;
            const bool profile = nextProfile < profileTimes.size() && profileTimes[nextProfile] <= until;
            if (!row && !profile) return;
            // Takes the earlier of the two due times. With rows at 0, 3, 6, profiles at 0, 4 and
            // `until` 5, the passes handle 0 for both, then row 3, then profile 4.
            const double t = row && (!profile || rowTimes[nextRow] <= profileTimes[nextProfile])
                                 ? rowTimes[nextRow]
                                 : profileTimes[nextProfile];
            std::span<const double> y = start;
            if (t > 0.0) {
                // The interpolant covers just the last internal step, so outputs must be written
                // after each step and cannot be left for the end.
                CVodeGetDky(in.cvode, t, 0, in.at);
                y = View(in.at, size);
            }
            if (row && rowTimes[nextRow] == t) result.rows.push_back(RowAt(system, rowTimes[nextRow++], y));
            if (profile && profileTimes[nextProfile] == t)
                result.profiles.push_back(ProfileAt(system, profileTimes[nextProfile++], y));
        }
    };
    // The interpolant does not exist before the first step, so outputs at 0 are taken from the
    // initial state.
    emit(0.0);

    double t = 0.0;
    while (t < params.t_end) {
        const int flag = CVode(in.cvode, params.t_end, in.y, &t, CV_ONE_STEP);
        double current = t;
        // On a root return t is the crossing, while the integrator already stands at the end of
        // its step. Outputs are due up to that later time.
        CVodeGetCurrentTime(in.cvode, &current);
        // Failures are negative; reaching a root or the stop time returns a positive flag and
        // carries on.
        if (flag < 0) {
            result.status = RunStatus::Failed;
            result.failure = FlagName(flag) + (callbacks.cvodeMessage.empty() ? "" : ": " + callbacks.cvodeMessage) +
                             (callbacks.fault.empty() ? "" : " (last fault: " + callbacks.fault + ")");
            break;
        }
        // A step that leaves markedly less than no solvent is one the
        // integrator took without the accuracy it reports (a D so large
        // that the Newton systems are singular to rounding): stop there.
        if (!(system.SolventVolume(View(in.y, size)) >= -kLostSolvent * system.SolventVolume(start))) {
            // A NaN volume ends here too, because the test is negated. Stopping before emit keeps
            // this step out of the rows.
            result.status = RunStatus::Failed;
            result.failure = "the solvent in the film fell below zero: the integration lost its accuracy";
            break;
        }
        result.reached = t;
        if (flag == CV_ROOT_RETURN) {
            result.dryTime = t;
            // Zero root functions switch the search off, so a later crossing cannot overwrite the
            // first.
            CVodeRootInit(in.cvode, 0, nullptr);
        }
        emit(std::min(current, params.t_end));
        // Asked after emit, so a cancelled run keeps the outputs of its last step.
        if (progress && !progress(t)) {
            result.status = RunStatus::Cancelled;
            break;
        }
    }
    return result;
}

}  // namespace filmdry
