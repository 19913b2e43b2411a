#include "drying_integrator.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "calc_error.h"
#include "drying_summary.h"

namespace filmdry {

namespace {

/// The least mean u the nodes' tolerances scale with: about 1e-12 g of
/// solvent per g of polymer, below any residual limit a coating line meets.
constexpr double kSolventFloor = 1e-12;
/// Below this wet thickness a film is most likely metres typed for µm.
constexpr double kThinnestFilm = 1.0;  ///< [µm]
/// Vectors for CVODE's state, constraints and interpolation, and its clones:
/// BDF's history of order 5, its work vectors, Newton's and the linear
/// solver's (about 20), with room to spare.
constexpr std::size_t kVectors = 40;
/// CVODE's coefficient of Newton's convergence test for two solvents.
constexpr double kBlendNewtonCoefficient = 1e-3;

std::span<const double> View(N_Vector v, int size) { return {N_VGetArrayPointer(v), static_cast<std::size_t>(size)}; }
std::span<double> Edit(N_Vector v, int size) { return {N_VGetArrayPointer(v), static_cast<std::size_t>(size)}; }

template <class System>
int RightHandSide(sunrealtype t, N_Vector y, N_Vector dydt, void* data)
{
    auto* c = static_cast<Callbacks<System>*>(data);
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

template <class System>
int Jacobian(sunrealtype t, N_Vector y, N_Vector, SUNMatrix J, void* data, N_Vector, N_Vector, N_Vector)
{
    auto* c = static_cast<Callbacks<System>*>(data);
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

/// The roots: the mean ω1 falling to the target, the blister margin rising
/// to 1, the film rising to t_substrate_max.
template <class System>
int Roots(sunrealtype, N_Vector y, sunrealtype* g, void* data)
{
    auto* c = static_cast<Callbacks<System>*>(data);
    const System& s = c->system;
    const std::span<const double> state = View(y, s.Size());
    for (std::size_t k = 0; k < c->roots.size(); ++k) {
        switch (c->roots[k]) {
        case RootKind::Dry:
            g[k] = s.MeanSolventFraction(state) - s.Params().target_omega1;
            break;
        case RootKind::Blister:
            g[k] = s.BlisterMargin(state) - 1.0;
            break;
        case RootKind::Overheat:
            g[k] = s.Temperature(state) - s.Params().t_substrate_max;
            break;
        }
    }
    return 0;
}

/// CVODE's error weights, 1/(rtol·|y| + atol) per unknown. A node's atol
/// follows the solvent left now, its own or the film's mean, whichever is
/// more, not the solvent at the start: near ω1 = 1 that allowed errors
/// larger than the polymer. θ's is absolute: the air's °C do not scale it.
template <class System>
int Weights(N_Vector y, N_Vector ewt, void* data)
{
    const auto* c = static_cast<Callbacks<System>*>(data);
    const DryingNumerics& numerics = c->numerics;
    const int size = c->system.Size();
    const std::span<const double> state = View(y, size);
    const std::span<double> weight = Edit(ewt, size);
    const double mean = std::max(c->system.SolventVolume(state) / c->system.XiL(), kSolventFloor);
    const int temperature = c->system.TemperatureIndex();
    for (int k = 0; k < temperature; ++k) {
        const double u = std::fabs(state[static_cast<std::size_t>(k)]);
        weight[static_cast<std::size_t>(k)] =
            1.0 / (numerics.relativeTolerance * u + numerics.absoluteTolerance * std::max(u, mean));
    }
    weight[static_cast<std::size_t>(temperature)] = 1.0 / numerics.temperatureTolerance;
    for (int e = temperature + 1; e < size; ++e) {
        weight[static_cast<std::size_t>(e)] =
            1.0 / (numerics.relativeTolerance * std::fabs(state[static_cast<std::size_t>(e)]) +
                   numerics.absoluteTolerance * c->evaporatedScale);
    }
    return 0;
}

template <class System>
void KeepError(int, const char*, const char*, char* message, void* data)
{
    static_cast<Callbacks<System>*>(data)->cvodeMessage = message;
}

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

}  // namespace

void Check(int flag, const char* call)
{
    if (flag == CV_MEM_FAIL) throw std::bad_alloc();
    if (flag != CV_SUCCESS)
        throw suite::CalcError(suite::ErrorKind::NoSolution,
                               std::string("CVODE could not start: ") + call + " returned " + FlagName(flag));
}

template <class System>
std::string FailureText(int flag, const Callbacks<System>& c)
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

template <class System>
Integrator::Integrator(Callbacks<System>& callbacks, std::span<const double> start)
    : temperatureIndex(callbacks.system.TemperatureIndex())
{
    const System& system = callbacks.system;
    const int size = system.Size();
    // A context that failed half-made is not one to free.
    SUNContext made = nullptr;
    if (SUNContext_Create(nullptr, &made) != 0) throw std::bad_alloc();
    context = made;
    clones.emplace(kVectors, size, context);
    y = clones->Vector();
    constraints = clones->Vector();
    at = clones->Vector();
    std::copy(start.begin(), start.end(), N_VGetArrayPointer(y));
    // u ≥ 0 at every node: CVODE shortens a step that would leave less
    // than no solvent anywhere.
    const std::span<double> bounds = Edit(constraints, size);
    std::fill(bounds.begin(), bounds.end(), 0.0);
    std::fill(bounds.begin(), bounds.begin() + system.TemperatureIndex(), 1.0);

    cvode = Made(CVodeCreate(CV_BDF, context));
    Check(CVodeSetErrHandlerFn(cvode, KeepError<System>, &callbacks), "CVodeSetErrHandlerFn");
    Check(CVodeInit(cvode, RightHandSide<System>, 0.0, y), "CVodeInit");
    Check(CVodeSetUserData(cvode, &callbacks), "CVodeSetUserData");
    Check(CVodeWFtolerances(cvode, Weights<System>), "CVodeWFtolerances");
    matrix = Made(SUNSparseMatrix(size, size, system.JacobianEntries(), CSC_MAT, context));
    clones->CloneFromHere(matrix);
    solver = Made(SUNLinSol_KLU(y, matrix, context));
    // Tridiagonal with T's and ∫n1's rows and columns last: an arrow, which
    // factors without fill in its natural order.
    Check(SUNLinSol_KLUSetOrdering(solver, 2), "SUNLinSol_KLUSetOrdering");
    Check(CVodeSetLinearSolver(cvode, solver, matrix), "CVodeSetLinearSolver");
    Check(CVodeSetJacFn(cvode, Jacobian<System>), "CVodeSetJacFn");
    Check(CVodeSetMaxNumSteps(cvode, kMaxSteps), "CVodeSetMaxNumSteps");
    // Newton's iterates leave the two solvents' shares off by what its
    // convergence test allows (1e-8 at CVODE's 0.1): two solvents alike must
    // stay alike to 1e-10, which 1e-3 gives at a cost that does not show.
    if constexpr (std::is_same_v<System, BlendSystem>)
        Check(CVodeSetNonlinConvCoef(cvode, kBlendNewtonCoefficient), "CVodeSetNonlinConvCoef");
}

Integrator::~Integrator()
{
    if (cvode) CVodeFree(&cvode);
    if (solver) SUNLinSolFree(solver);
    if (matrix) SUNMatDestroy(matrix);
    for (N_Vector v : {y, constraints, at})
        if (v) N_VDestroy(v);
    clones.reset();
    if (context) SUNContext_Free(&context);
}

void Integrator::ConstrainTemperature(bool heatsUp)
{
    N_VGetArrayPointer(constraints)[temperatureIndex] = heatsUp ? -1.0 : 0.0;
    Check(CVodeSetConstraints(cvode, constraints), "CVodeSetConstraints");
}

template <class System>
void Integrator::FindRoots(Callbacks<System>& callbacks)
{
    const int count = static_cast<int>(callbacks.roots.size());
    Check(CVodeRootInit(cvode, count, count > 0 ? Roots<System> : nullptr), "CVodeRootInit");
    if (count == 0) return;
    // The mean ω1 falls to its target; the others rise to theirs.
    std::vector<int> directions;
    for (const RootKind kind : callbacks.roots) directions.push_back(kind == RootKind::Dry ? -1 : 1);
    Check(CVodeSetRootDirection(cvode, directions.data()), "CVodeSetRootDirection");
}

template Integrator::Integrator(Callbacks<DryingSystem>&, std::span<const double>);
template Integrator::Integrator(Callbacks<BlendSystem>&, std::span<const double>);
template void Integrator::FindRoots(Callbacks<DryingSystem>&);
template void Integrator::FindRoots(Callbacks<BlendSystem>&);
template std::string FailureText(int, const Callbacks<DryingSystem>&);
template std::string FailureText(int, const Callbacks<BlendSystem>&);

}  // namespace filmdry
