#include "drying_run.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_klu.h>
#include <sunmatrix/sunmatrix_sparse.h>

#include "calc_error.h"
#include "drying_summary.h"
#include "drying_system.h"
#include "drying_watch.h"
#include "premade_clones.h"
#include "number_text.h"

namespace filmdry {

namespace {

constexpr double kMicrometrePerCm = 1e4;
constexpr long kMaxSteps = 200000;
/// The least mean u the nodes' tolerances scale with: about 1e-12 g of
/// solvent per g of polymer, below any residual limit a coating line meets.
constexpr double kSolventFloor = 1e-12;
/// Below this wet thickness a film is most likely metres typed for µm.
constexpr double kThinnestFilm = 1.0;  ///< [µm]

/// What CVODE's callbacks share. They never throw: a fault is kept here and
/// reported as a return code.
struct Callbacks {
    const DryingSystem& system;
    const DryingNumerics& numerics;
    double evaporatedScale;    // the solvent at the start [g/cm²]
    SparseJacobian jacobian;
    std::string fault;         // our error in the right-hand side or Jacobian
    std::string cvodeMessage;  // CVODE's last error message
};

std::span<const double> View(N_Vector v, int size) { return {N_VGetArrayPointer(v), static_cast<std::size_t>(size)}; }
std::span<double> Edit(N_Vector v, int size) { return {N_VGetArrayPointer(v), static_cast<std::size_t>(size)}; }

int RightHandSide(sunrealtype t, N_Vector y, N_Vector dydt, void* data)
{
    auto* c = static_cast<Callbacks*>(data);
    try {
        c->system.RightHandSide(t, View(y, c->system.Size()), Edit(dydt, c->system.Size()));
        return 0;
    } catch (const suite::CalcError& e) {
        c->fault = suite::EnglishMessage(e);
        return 1;  // recoverable: CVODE retries with a smaller step
    } catch (...) {
        c->fault = "out of memory";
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
    g[0] = c->system.MeanOmega1(View(y, c->system.Size())) - c->system.Params().target_omega1;
    return 0;
}

/// CVODE's error weights, 1/(rtol·|y| + atol) per unknown. A node's atol
/// follows the solvent left now, its own or the film's mean, whichever is
/// more, not the solvent at the start: near ω1 = 1 that allowed errors
/// larger than the polymer. θ's is absolute: the air's °C do not scale it.
int Weights(N_Vector y, N_Vector ewt, void* data)
{
    const auto* c = static_cast<Callbacks*>(data);
    const DryingNumerics& numerics = c->numerics;
    const int size = c->system.Size();
    const std::span<const double> state = View(y, size);
    const std::span<double> weight = Edit(ewt, size);
    const double mean = std::max(c->system.SolventVolume(state) / c->system.XiL(), kSolventFloor);
    for (int k = 0; k < c->system.Nodes(); ++k) {
        const double u = std::fabs(state[static_cast<std::size_t>(k)]);
        weight[static_cast<std::size_t>(k)] =
            1.0 / (numerics.relativeTolerance * u + numerics.absoluteTolerance * std::max(u, mean));
    }
    weight[static_cast<std::size_t>(c->system.TemperatureIndex())] = 1.0 / numerics.temperatureTolerance;
    const std::size_t e = static_cast<std::size_t>(c->system.EvaporatedIndex());
    weight[e] = 1.0 / (numerics.relativeTolerance * std::fabs(state[e]) +
                       numerics.absoluteTolerance * c->evaporatedScale);
    return 0;
}

void KeepError(int, const char*, const char*, char* message, void* data)
{
    static_cast<Callbacks*>(data)->cvodeMessage = message;
}

/// Vectors for CVODE's state, constraints and interpolation, and its clones:
/// BDF's history of order 5, its work vectors, Newton's and the linear
/// solver's (about 20), with room to spare.
constexpr std::size_t kVectors = 40;

/// CVODE's objects, freed in any case, those that hold clones before them.
struct Integrator {
    SUNContext context = nullptr;
    std::optional<PremadeClones> clones;
    N_Vector y = nullptr, constraints = nullptr, at = nullptr;
    SUNMatrix matrix = nullptr;
    SUNLinearSolver solver = nullptr;
    void* cvode = nullptr;

    ~Integrator()
    {
        if (cvode) CVodeFree(&cvode);
        if (solver) SUNLinSolFree(solver);
        if (matrix) SUNMatDestroy(matrix);
        for (N_Vector v : {y, constraints, at})
            if (v) N_VDestroy(v);
        clones.reset();
        if (context) SUNContext_Free(&context);
    }
};

std::string FlagName(int flag)
{
    char* name = CVodeGetReturnFlagName(flag);
    std::string text = name ? name : "unknown";
    std::free(name);
    return text;
}

/// A SUNDIALS object that could not be made: only memory runs out there.
template <typename T>
T* Made(T* object)
{
    if (!object) throw std::bad_alloc();
    return object;
}

/// A set-up call of CVODE that returned `flag`.
void Check(int flag, const char* call)
{
    if (flag == CV_MEM_FAIL) throw std::bad_alloc();
    if (flag != CV_SUCCESS)
        throw suite::CalcError(suite::ErrorKind::NoSolution,
                               std::string("CVODE could not start: ") + call + " returned " + FlagName(flag));
}

/// Why the integrator stopped, in words, with CVODE's reason and what to check.
std::string FailureText(int flag, const Callbacks& c)
{
    std::string what;
    switch (flag) {
    case CV_TOO_MUCH_WORK:
        what = "the integrator took " + std::to_string(kMaxSteps) + " steps without reaching t_end";
        break;
    case CV_RHSFUNC_FAIL:
    case CV_FIRST_RHSFUNC_ERR:
    case CV_REPTD_RHSFUNC_ERR:
    case CV_UNREC_RHSFUNC_ERR:
    case CV_LSETUP_FAIL:
    case CV_LSOLVE_FAIL:
        what = "the model's arithmetic failed";
        break;
    default:
        what = "the integrator could not keep its accuracy";
    }
    what += " (" + FlagName(flag) + (c.cvodeMessage.empty() ? "" : ": " + c.cvodeMessage) +
            (c.fault.empty() ? "" : "; last fault: " + c.fault) + ")";
    const DryingParams& p = c.system.Params();
    if (p.thickness < kThinnestFilm)
        what += "; check the wet thickness: " + FigureText(p.thickness) + " µm is thinner than 1 µm";
    return what;
}

void CheckTimes(std::span<const double> times, double tEnd, const char* what)
{
    double before = 0.0;
    for (const double t : times) {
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
    return {t,
            s.MeanOmega1(y),
            s.SolventMass(y) / s.PolymerMass(),
            s.Thickness(y) * kMicrometrePerCm,
            s.Temperature(y),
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
    for (int k = 0; k < count; ++k) times.push_back(count == 1 ? tEnd : tEnd * k / (count - 1));
    return times;
}

DryingResult RunDrying(const DryingParams& params, std::span<const double> rowTimes,
                       std::span<const double> profileTimes, const DryingNumerics& numerics, const Progress& progress)
{
    Validate(params);
    CheckTimes(rowTimes, params.t_end, "The output times");
    CheckTimes(profileTimes, params.t_end, "The profile times");
    const DryingSystem system(params, numerics.nodes, numerics.grading);
    const int size = system.Size();
    const std::vector<double> start = system.InitialState();
    Callbacks callbacks{system, numerics, system.SolventMass(start), {}, {}, {}};
    StepWatch watch(system);

    DryingResult result;
    const auto stop = [&](std::string why) {
        result.status = RunStatus::Failed;
        result.failure = std::move(why);
        // A dry time found on the way is not one to stand behind.
        result.dryTime.reset();
        result.warnings = std::move(watch.Warnings());
        return result;
    };
    if (auto unstable = watch.Look(0.0, start)) return stop(std::move(*unstable));

    Integrator in;
    // A context that failed half-made is not one to free.
    SUNContext context = nullptr;
    if (SUNContext_Create(nullptr, &context) != 0) throw std::bad_alloc();
    in.context = context;
    in.clones.emplace(kVectors, size, in.context);
    in.y = in.clones->Vector();
    in.constraints = in.clones->Vector();
    in.at = in.clones->Vector();
    std::copy(start.begin(), start.end(), N_VGetArrayPointer(in.y));
    // u ≥ 0 at every node: CVODE shortens a step that would leave less
    // than no solvent anywhere; and a film heating up stays at or below the air.
    const std::span<double> constraints = Edit(in.constraints, size);
    std::fill(constraints.begin(), constraints.end(), 1.0);
    constraints[static_cast<std::size_t>(system.TemperatureIndex())] = system.HeatsUp() ? -1.0 : 0.0;
    constraints[static_cast<std::size_t>(system.EvaporatedIndex())] = 0.0;

    in.cvode = Made(CVodeCreate(CV_BDF, in.context));
    Check(CVodeSetErrHandlerFn(in.cvode, KeepError, &callbacks), "CVodeSetErrHandlerFn");
    Check(CVodeInit(in.cvode, RightHandSide, 0.0, in.y), "CVodeInit");
    Check(CVodeSetUserData(in.cvode, &callbacks), "CVodeSetUserData");
    Check(CVodeWFtolerances(in.cvode, Weights), "CVodeWFtolerances");
    Check(CVodeSetConstraints(in.cvode, in.constraints), "CVodeSetConstraints");
    in.matrix = Made(SUNSparseMatrix(size, size, system.JacobianEntries(), CSC_MAT, in.context));
    in.clones->CloneFromHere(in.matrix);
    in.solver = Made(SUNLinSol_KLU(in.y, in.matrix, in.context));
    // Tridiagonal with T's and ∫n1's rows and columns last: an arrow, which
    // factors without fill in its natural order.
    Check(SUNLinSol_KLUSetOrdering(in.solver, 2), "SUNLinSol_KLUSetOrdering");
    Check(CVodeSetLinearSolver(in.cvode, in.solver, in.matrix), "CVodeSetLinearSolver");
    Check(CVodeSetJacFn(in.cvode, Jacobian), "CVodeSetJacFn");
    Check(CVodeSetMaxNumSteps(in.cvode, kMaxSteps), "CVodeSetMaxNumSteps");
    Check(CVodeSetStopTime(in.cvode, params.t_end), "CVodeSetStopTime");
    // The dry time: the first time the mean ω1 falls to the target.
    if (system.MeanOmega1(start) <= params.target_omega1) {
        result.dryTime = 0.0;
    } else {
        int falling = -1;
        Check(CVodeRootInit(in.cvode, 1, DryRoot), "CVodeRootInit");
        Check(CVodeSetRootDirection(in.cvode, &falling), "CVodeSetRootDirection");
    }

    std::size_t nextRow = 0, nextProfile = 0;
    // Writes every row and profile due by `until`, from CVODE's interpolant.
    const auto emit = [&](double until) {
        while (true) {
            const bool row = nextRow < rowTimes.size() && rowTimes[nextRow] <= until;
            const bool profile = nextProfile < profileTimes.size() && profileTimes[nextProfile] <= until;
            if (!row && !profile) return;
            const double t = row && (!profile || rowTimes[nextRow] <= profileTimes[nextProfile])
                                 ? rowTimes[nextRow]
                                 : profileTimes[nextProfile];
            std::span<const double> y = start;
            if (t > 0.0) {
                Check(CVodeGetDky(in.cvode, t, 0, in.at), "CVodeGetDky");
                // Every step holds the constraints; between steps the
                // interpolant may cross them by less than the error the
                // step allowed.
                const std::span<double> between = Edit(in.at, size);
                for (int k = 0; k < system.Nodes(); ++k)
                    between[static_cast<std::size_t>(k)] = std::max(between[static_cast<std::size_t>(k)], 0.0);
                double& theta = between[static_cast<std::size_t>(system.TemperatureIndex())];
                if (system.HeatsUp()) theta = std::min(theta, 0.0);
                y = between;
            }
            if (row && rowTimes[nextRow] == t) result.rows.push_back(RowAt(system, rowTimes[nextRow++], y));
            if (profile && profileTimes[nextProfile] == t)
                result.profiles.push_back(ProfileAt(system, profileTimes[nextProfile++], y));
        }
    };
    emit(0.0);

    double t = 0.0;
    while (t < params.t_end) {
        const int flag = CVode(in.cvode, params.t_end, in.y, &t, CV_ONE_STEP);
        if (flag < 0) return stop(FailureText(flag, callbacks));
        double current = t;
        Check(CVodeGetCurrentTime(in.cvode, &current), "CVodeGetCurrentTime");
        result.reached = t;
        if (auto unstable = watch.Look(t, View(in.y, size))) return stop(std::move(*unstable));
        if (flag == CV_ROOT_RETURN) {
            result.dryTime = t;
            Check(CVodeRootInit(in.cvode, 0, nullptr), "CVodeRootInit");
        }
        emit(std::min(current, params.t_end));
        if (progress && !progress(t)) {
            result.status = RunStatus::Cancelled;
            break;
        }
    }
    result.warnings = std::move(watch.Warnings());
    return result;
}

}  // namespace filmdry
