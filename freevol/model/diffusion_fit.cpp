/*
 * Fits chosen free-volume parameters to measured D or D1 by least squares on the logarithm.
 * FitDiffusion settles the keys, checks the data, tries the model at the start and then hands the
 * solver a residual function, which turns each set of scaled values into parameters and runs
 * ModelLogDiffusion over the points. Keys, member pointers, forms and scaled values share one
 * index order, so they must be filled and read in step. Bad measurements throw FitInputError; a
 * start without a model value, or a fit that does not converge, throws NoFitError.
 */
#include "diffusion_fit.h"

#include <algorithm>
#include <cmath>

#include "evaluation.h"
#include "freevol_row.h"
#include "number_text.h"

namespace freevol {

namespace {

/// The keys above 0 by their nature, fitted as their logarithm.
constexpr std::string_view kPositiveKeys[] = {"m1",  "v1_star",   "k11_gamma", "d0",    "m2j",
                                              "v2_star", "k12_gamma", "rho_s", "rho_p"};
// The key t is absent because each point brings its own temperature, which PointValue hands to the
// model.
constexpr std::string_view kFittable[] = {"m1",  "v1_star", "k11_gamma", "k21_minus_tg1", "d0",    "m2j",  "v2_star",
                                          "k12_gamma", "k22_minus_tg2", "chi", "e", "rho_s", "rho_p"};

std::string Number(double value) { return suite::ShortestText(value); }

std::string PointName(const FitData& data, std::size_t i)
{
    return "point " + std::to_string(i + 1) + " (T = " + Number(data.T[i]) + " C, omega1 = " + Number(data.omega1[i]) + ")";
}

/// The model's value at one point, as ModelLogDiffusion takes it; the row's
/// outcome otherwise.
std::optional<double> PointValue(const RowSet& set, const FitData& data, std::size_t i, RowOutcome& outcome)
{
    // The outcome is filled in even when no value is returned, so FitDiffusion can say why the
    // point failed.
    outcome = EvaluateRow(set, {data.T[i], data.omega1[i]});
    // D1 needs only the free volume; D also the stable solution.
    const bool valid = outcome.status == RowStatus::Computed ||
                       (data.selfDiffusion && outcome.status == RowStatus::Unstable && outcome.coefficients);
    if (!valid) return std::nullopt;
    const double value = data.selfDiffusion ? outcome.coefficients->D1 : outcome.coefficients->D;
    // The negated comparison refuses NaN along with zero and below, since the caller takes the
    // logarithm.
    if (!(value > 0.0) || !std::isfinite(value)) return std::nullopt;
    return value;
}

void CheckData(const FitData& data, std::size_t keys)
{
    const std::size_t n = data.D.size();
    if (data.T.size() != n || data.omega1.size() != n || (!data.sigmaLnD.empty() && data.sigmaLnD.size() != n))
        throw FitInputError("the data's columns are not of one length");
    // As many points as keys is enough: two points pass for d0 and m2j. CheckedKeys never leaves
    // the key list empty, so data without points stop here.
    if (n < keys)
        throw FitInputError("there are fewer points (" + std::to_string(n) + ") than keys to fit (" +
                            std::to_string(keys) + ")");
    const std::string quantity = data.selfDiffusion ? "D1" : "D";
    for (std::size_t i = 0; i < n; ++i) {
        // Written as "not above 0" so that NaN, which fails every comparison, is refused too; the
        // tests below do the same.
        if (!(data.D[i] > 0.0) || !std::isfinite(data.D[i]))
            throw FitInputError(PointName(data, i) + ": " + quantity + " is " + Number(data.D[i]) +
                                ": it must be above 0, for its logarithm is fitted");
        if (!(data.T[i] > -kZeroCelsius) || !std::isfinite(data.T[i]))
            throw FitInputError(PointName(data, i) + ": T is at or below -273 C: there is no absolute temperature");
        // Pure solvent, omega1 = 1, is accepted, while 0 is refused.
        if (!(data.omega1[i] > 0.0) || !(data.omega1[i] <= 1.0))
            throw FitInputError(PointName(data, i) + ": omega1 must be above 0 and at most 1");
        if (!data.sigmaLnD.empty() && (!(data.sigmaLnD[i] > 0.0) || !std::isfinite(data.sigmaLnD[i])))
            throw FitInputError(PointName(data, i) + ": sigma_ln_d must be above 0");
    }
}

std::vector<std::string> CheckedKeys(std::vector<std::string> keys, const FitData& data)
{
    // Defaults go in before the check, so they meet the same rules as given keys and CheckData
    // gets the final count.
    if (keys.empty()) keys = DefaultFitKeys(data);
    suite::fit::CheckFitKeys(keys, FittableKeys(), kMostFitKeys);
    return keys;
}

/// The warning for two keys the data cannot tell apart.
std::string ConfoundedWarning(const std::string& first, const std::string& second, bool oneTemperature)
{
    return first + " and " + second + " cannot both be found from these data: fix one, or add data " +
           (oneTemperature ? "at another temperature" : "over a wider range of temperatures and weight fractions");
}

bool OneTemperature(const FitData& data)
{
    // Equality is exact: 25.0 and 25.1 count as two temperatures. Without points all_of returns
    // true and never reaches front(), which matters because the default keys are chosen before
    // CheckData refuses empty data.
    return std::all_of(data.T.begin(), data.T.end(), [&](double T) { return T == data.T.front(); });
}

}  // namespace

std::vector<std::string> FittableKeys() { return {std::begin(kFittable), std::end(kFittable)}; }

std::vector<std::string> DefaultFitKeys(const FitData& data)
{
    if (OneTemperature(data)) return {"d0", "m2j"};
    return {"d0", "m2j", "e"};
}

suite::fit::ParameterForm FitForm(const std::string& key, double start)
{
    using Kind = suite::fit::ParameterForm::Kind;
    if (std::find(std::begin(kPositiveKeys), std::end(kPositiveKeys), key) != std::end(kPositiveKeys))
        return {Kind::Log, 1.0};
    // Dividing by the start's size brings keys of very different magnitude near 1: a start of -50
    // gets the scale 50 and begins at -1. A start of 0 has no size, so the scale is 1.
    return {Kind::Linear, start != 0.0 && std::isfinite(start) ? std::fabs(start) : 1.0};
}

// lnD needs room for one entry per point. On false, the entries before the failing point are
// already overwritten and the rest are untouched, so the caller must not use them.
bool ModelLogDiffusion(FreeVolumeParams params, const FitData& data, std::span<double> lnD)
{
    const RowSet set = PrepareRowSet(params, nullptr);
    if (set.fault) return false;
    RowOutcome outcome;
    for (std::size_t i = 0; i < data.T.size(); ++i) {
        const std::optional<double> value = PointValue(set, data, i, outcome);
        if (!value) return false;
        lnD[i] = std::log(*value);
    }
    return true;
}

FreeVolumeParams ParamsAt(const DiffusionFit& fit, std::span<const double> scaled)
{
    FreeVolumeParams p = fit.params;
    // Entry j of scaled belongs to fit.keys[j] and fit.forms[j], so scaled must hold at least as
    // many values as there are keys, in that order.
    for (std::size_t j = 0; j < fit.keys.size(); ++j)
        p.*ParameterOfKey(fit.keys[j].key) = suite::fit::ToValue(fit.forms[j], scaled[j]);
    return p;
}

DiffusionFit FitDiffusion(const FreeVolumeParams& start, const FitData& data, std::vector<std::string> keys)
{
    keys = CheckedKeys(std::move(keys), data);
    CheckData(data, keys.size());
    std::vector<double FreeVolumeParams::*> members;
    suite::fit::Problem problem;
    for (const std::string& key : keys) {
        members.push_back(ParameterOfKey(key));
        const double value = start.*members.back();
        // A logarithm needs a start above 0, and stopping here lets the message name the key
        // instead of a data point.
        if (FitForm(key, value).kind == suite::fit::ParameterForm::Kind::Log && !(value > 0.0))
            throw NoFitError("the start is infeasible: " + key + " is " + Number(value) +
                             ", and it is fitted as its logarithm: give a start above 0 (--set " + key + "=...)");
        problem.forms.push_back(FitForm(key, value));
        problem.start.push_back(value);
    }
    // Where the start has no value, say at which point and why.
    {
        const RowSet set = PrepareRowSet(start, nullptr);
        if (set.fault) throw NoFitError("the start is infeasible: " + suite::EnglishMessage(*set.fault));
        RowOutcome outcome;
        // One pass through the model at the start finds the first failing point and its reason,
        // which the solver's status alone would not give.
        for (std::size_t i = 0; i < data.D.size(); ++i)
            if (!PointValue(set, data, i, outcome)) {
                const std::string why = outcome.status == RowStatus::Computed
                                            ? std::string(data.selfDiffusion ? "D1" : "D") + " is not above 0"
                                            : EnglishStatus(outcome);
                throw NoFitError("the start is infeasible: at " + PointName(data, i) + " the model has no value: " + why);
            }
    }
    // Captures by reference, so members and problem.forms must stay unchanged from here on. Keys
    // that are not fitted keep their start values.
    const auto paramsAt = [&](std::span<const double> scaled) {
        FreeVolumeParams p = start;
        for (std::size_t j = 0; j < members.size(); ++j) p.*members[j] = suite::fit::ToValue(problem.forms[j], scaled[j]);
        return p;
    };
    problem.points = data.D.size();
    problem.sigma = data.sigmaLnD;
    // The residuals buffer first receives the model's ln D and is then overwritten in place with
    // measured minus model. A measured 2E-8 against a model value of 1E-8 leaves ln 2, about 0.69.
    // False tells the solver that the model has no value for this trial.
    problem.residuals = [&](std::span<const double> scaled, std::span<double> residuals) {
        if (!ModelLogDiffusion(paramsAt(scaled), data, residuals)) return false;
        for (std::size_t i = 0; i < residuals.size(); ++i) residuals[i] = std::log(data.D[i]) - residuals[i];
        return true;
    };
    DiffusionFit result;
    result.fit = suite::fit::Fit(problem);
    if (result.fit.status == suite::fit::FitResult::Status::StartInfeasible)
        throw NoFitError("the start is infeasible: the model has no value there");
    if (result.fit.status != suite::fit::FitResult::Status::Converged)
        throw NoFitError("the fit did not converge (" + std::to_string(result.fit.iterations) +
                         " iterations): try another start, or fewer keys");
    result.selfDiffusion = data.selfDiffusion;
    // ParamsAt needs these forms later to turn scaled values back into parameters.
    result.forms = problem.forms;
    result.keys = suite::fit::FittedKeys(keys, result.fit);
    std::vector<double> scaled;
    for (const suite::fit::Estimate& e : result.fit.estimates) scaled.push_back(e.scaled);
    result.params = paramsAt(scaled);
    // paramsAt does not derive ξ, so this must follow the assignment of the fitted values, or ξ
    // would not match them.
    DeriveXi(result.params);
    const bool oneTemperature = OneTemperature(data);
    // Each confounded pair holds two indices into keys, in the order the problem was built.
    for (const auto& [first, second] : result.fit.confounded)
        result.warnings.push_back(ConfoundedWarning(keys[first], keys[second], oneTemperature));
    return result;
}

}  // namespace freevol
