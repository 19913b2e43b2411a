/*
 * Fits chosen model parameters to a measured drying curve by least squares. FitDryingCurve checks
 * the keys and the curve, gives each key a scaled form, and hands the solver a residual function
 * that turns scaled values into parameters with ParamsAt and runs the whole model through
 * ModelCurve. The estimates then go back through ParamsAt to give the fitted set. Keys, forms and
 * scaled values are parallel lists, so their order must stay the same from start to end.
 */
#include "curve_fit.h"

#include <algorithm>
#include <cmath>

#include "calc_error.h"
#include "number_text.h"

namespace filmdry {

namespace {

using suite::fit::FitInputError;
using suite::fit::NoFitError;

/// Keys a curve does not decide: the run's end and target, and the ranges
/// the property data were measured over.
constexpr std::string_view kNotFittable[] = {"antoine_tmin", "antoine_tmax", "chi_tmin",      "chi_tmax",
                                             "chi_phi2_min", "chi_phi2_max", "t_end", "target_omega1"};
/// The keys above 0 by their nature, fitted as their logarithm.
constexpr std::string_view kPositiveKeys[] = {
    "m1",    "rho_s", "latent_heat", "v1_star", "k11_gamma", "m2j",     "rho_p",   "v2_star",             "k12_gamma",
    "d0",    "thickness", "cp_film", "substrate_thickness", "rho_substrate", "cp_substrate", "h_top", "h_bottom",
    "k_gas", "d_constant"};

std::string Number(double value) { return suite::ShortestText(value); }

void CheckCurve(const DryingParams& start, const DryingCurve& curve, std::size_t keys)
{
    const std::size_t n = curve.t.size();
    if (curve.value.size() != n || (!curve.sigma.empty() && curve.sigma.size() != n))
        throw FitInputError("the curve's columns are not of one length");
    // As many points as keys is enough. Since the caller passes at least one key, this also turns
    // away an empty curve, which the later curve.t.back() relies on.
    if (n < keys)
        throw FitInputError("there are fewer points (" + std::to_string(n) + ") than keys to fit (" +
                            std::to_string(keys) + ")");
    if (!start.zones.empty())
        throw FitInputError("a drying curve is fitted in one oven: the parameters have a coating line's zones");
    for (std::size_t i = 0; i < n; ++i) {
        // Written as a negated >= so that NaN fails too. Equal times are allowed: 0, 10, 10, 20
        // passes, while 0, 10, 5 is refused at point 3.
        if (!(curve.t[i] >= (i == 0 ? 0.0 : curve.t[i - 1])) || !std::isfinite(curve.t[i]))
            throw FitInputError("point " + std::to_string(i + 1) + ": t_s must ascend from 0");
        if (!curve.sigma.empty() && (!(curve.sigma[i] > 0.0) || !std::isfinite(curve.sigma[i])))
            throw FitInputError("point " + std::to_string(i + 1) + ": sigma must be above 0");
        const std::string fault = std::isfinite(curve.value[i]) ? CurveValueFault(curve.quantity, curve.value[i])
                                                                : std::string(CurveColumn(curve.quantity)) + " is not a number";
        if (!fault.empty()) throw FitInputError("point " + std::to_string(i + 1) + ": " + fault);
    }
}

std::string ConfoundedWarning(const std::string& first, const std::string& second)
{
    return first + " and " + second +
           " cannot both be found from this curve: fix one, or add a curve at another air temperature or thickness";
}

}  // namespace

std::vector<std::string> CurveFittableKeys()
{
    std::vector<std::string> keys;
    // The list follows NumberKeys, so a numeric key added there can be fitted unless it is also
    // put in kNotFittable. If it must stay above 0 it belongs in kPositiveKeys as well, or it is
    // fitted in the linear form, which does not keep its sign.
    for (const NumberKey& key : NumberKeys())
        if (std::find(std::begin(kNotFittable), std::end(kNotFittable), key.key) == std::end(kNotFittable))
            keys.emplace_back(key.key);
    return keys;
}

std::vector<std::string> DefaultCurveFitKeys() { return {"d0", "k_gas"}; }

suite::fit::ParameterForm CurveFitForm(const std::string& key, double start)
{
    using Kind = suite::fit::ParameterForm::Kind;
    if (std::find(std::begin(kPositiveKeys), std::end(kPositiveKeys), key) != std::end(kPositiveKeys))
        return {Kind::Log, 1.0};
    // Dividing by the start's size brings keys of very different magnitude near 1: a start of -45
    // gets the scale 45. A start of 0 has no size to divide by, so its scale is 1.
    return {Kind::Linear, start != 0.0 && std::isfinite(start) ? std::fabs(start) : 1.0};
}

DryingParams ParamsAt(const CurveFit& fit, std::span<const double> scaled)
{
    DryingParams p = fit.params;
    // Works on a copy of fit.params, so whatever is not fitted, t_end included, comes from the set
    // stored in `fit`. `scaled` must hold a value for each key.
    for (std::size_t j = 0; j < fit.keys.size(); ++j)
        p.*FindNumberKey(fit.keys[j].key) = suite::fit::ToValue(fit.forms[j], scaled[j]);
    return p;
}

CurveFit FitDryingCurve(const DryingParams& start, const DryingCurve& curve, std::vector<std::string> keys,
                        const KeepFitting& keepGoing)
{
    // The defaults go in before the checks, because CheckCurve compares the number of points with
    // the number of keys.
    if (keys.empty()) keys = DefaultCurveFitKeys();
    suite::fit::CheckFitKeys(keys, CurveFittableKeys(), kMostCurveFitKeys);
    CheckCurve(start, curve, keys.size());
    CurveFit result;
    result.quantity = curve.quantity;
    result.params = start;
    suite::fit::Problem problem;
    for (const std::string& key : keys) {
        const double value = start.*FindNumberKey(key);
        const suite::fit::ParameterForm form = CurveFitForm(key, value);
        if (form.kind == suite::fit::ParameterForm::Kind::Log && !(value > 0.0))
            throw NoFitError("the start is infeasible: " + key + " is " + Number(value) +
                             ", and it is fitted as its logarithm: give a start above 0 (--set " + key + "=...)");
        problem.forms.push_back(form);
        problem.start.push_back(value);
        result.keys.push_back({key, value, {}, {}});
    }
    result.forms = problem.forms;
    // The runs go as far as the curve; t_end itself stays as given.
    DryingParams runParams = start;
    // The floor keeps the run's length above 0 when the curve's only time is 0.
    runParams.t_end = std::max(curve.t.back(), 1e-9);
    // Copied once keys and forms are filled, since ParamsAt reads both. The frame carries the
    // shortened or lengthened t_end into the runs, while result.params keeps the caller's.
    CurveFit frame = result;
    frame.params = runParams;

    const auto stopped = [&keepGoing] { return keepGoing && !keepGoing(); };
    const Progress progress = [&](double) { return !stopped(); };
    // Where the start has no value, say why.
    try {
        // ModelCurve reports invalid parameters only as false, so the reason has to be caught
        // here, before the solver starts.
        Validate(runParams);
    } catch (const suite::CalcError& e) {
        throw NoFitError("the start is infeasible: " + suite::EnglishMessage(e));
    }
    problem.points = curve.t.size();
    problem.sigma = curve.sigma;
    problem.residuals = [&](std::span<const double> scaled, std::span<double> residuals) {
        if (stopped()) throw CurveFitCancelled();
        const bool ok = ModelCurve(ParamsAt(frame, scaled), curve.quantity, curve.t, residuals, progress);
        // Asked again before `ok` is looked at: a run broken off by `progress` gives no curve, and
        // without this the solver would take the cancellation for an infeasible point.
        if (stopped()) throw CurveFitCancelled();
        if (!ok) return false;
        // ModelCurve left the model's values in this span; they become measured minus model, so 52
        // measured against 50 computed gives +2.
        for (std::size_t i = 0; i < residuals.size(); ++i) residuals[i] = curve.value[i] - residuals[i];
        return true;
    };
    result.fit = suite::fit::Fit(problem);
    if (result.fit.status == suite::fit::FitResult::Status::StartInfeasible) {
        // The solver's status carries no reason, so the start is run once more for its failure
        // text.
        const DryingResult run = RunDrying(runParams, curve.t, {}, FitNumerics());
        throw NoFitError("the start is infeasible: the run has no value at every time of the curve" +
                         (run.failure.empty() ? std::string() : ": " + run.failure));
    }
    if (result.fit.status != suite::fit::FitResult::Status::Converged)
        throw NoFitError("the fit did not converge (" + std::to_string(result.fit.iterations) +
                         " iterations): try another start, or fewer keys");
    result.keys = suite::fit::FittedKeys(keys, result.fit);
    std::vector<double> scaled;
    for (const suite::fit::Estimate& e : result.fit.estimates) scaled.push_back(e.scaled);
    // Built on result.params, still the caller's start at this point, so the fitted set keeps the
    // original t_end.
    result.params = ParamsAt(result, scaled);
    for (const auto& [first, second] : result.fit.confounded)
        result.warnings.push_back(ConfoundedWarning(keys[first], keys[second]));
    return result;
}

}  // namespace filmdry
