/*
 * Evaluates rows against a parameter set prepared once by PrepareRowSet. EvaluateRow first places
 * the row in the model's domain, then computes its coefficients, and keeps the two results apart
 * so that a row outside the domain can still carry numbers. Arithmetic errors are caught and
 * stored in the outcome, which EnglishStatus turns into text.
 */
#include "freevol_row.h"

#include <cmath>

#include "evaluation.h"
#include "named_pair.h"

namespace freevol {

RowSet PrepareRowSet(FreeVolumeParams params, const suite::data::PropertyData* data)
{
    RowSet set;
    try {
        DeriveXi(params);
    } catch (const suite::CalcError& e) {
        // Stored instead of passed on, so each row can report it as SetFault.
        set.fault = e;
    }
    set.params = params;
    if (data) set.knownPair = FindKnownPair(*data, params);
    return set;
}

namespace {

/// The domain's checks, in order; Fault when the free volume's arithmetic fails.
RowStatus DomainStatus(const FreeVolumeParams& params, double omega1, std::optional<suite::CalcError>& fault)
{
    // NaN has to be tested first: it fails every comparison, so the negated tests below would
    // report it as a missing temperature or solvent.
    if (std::isnan(params.T) || std::isnan(omega1)) return RowStatus::NotANumber;
    if (!(params.T > -kZeroCelsius)) return RowStatus::NoAbsoluteTemperature;
    if (!(omega1 > 0.0)) return RowStatus::NoSolvent;
    if (omega1 > 1.0) return RowStatus::AboveOne;
    try {
        if (!(AvailableFreeVolume(params, omega1) > 0.0)) return RowStatus::NoFreeVolume;
    } catch (const suite::CalcError& e) {
        fault = e;
        return RowStatus::Fault;
    }
    // D carries the factor 1 − 2χφ1 of Flory–Huggins: at and past the
    // spinodal it is 0 or negative, and the solution splits into two phases.
    const double phi1 = SolventVolumeFraction(params, omega1);
    // With χ = 0.8 the factor reaches 0 at φ1 = 0.625; with χ = 0.354 it stays positive up to φ1 =
    // 1.
    if (!(1.0 - 2.0 * params.chi * phi1 > 0.0)) return RowStatus::Unstable;
    return RowStatus::Computed;
}

}  // namespace

RowOutcome EvaluateRow(const RowSet& set, RowInputs inputs)
{
    RowOutcome outcome;
    if (set.fault) {
        outcome.status = RowStatus::SetFault;
        outcome.fault = set.fault;
        return outcome;
    }
    FreeVolumeParams params = set.params;
    params.T = inputs.T;
    outcome.status = DomainStatus(params, inputs.omega1, outcome.fault);
    // NaN passes this test and goes on to the calculation.
    if (inputs.omega1 <= 0.0) return outcome;
    try {
        outcome.coefficients = MutualAndSelfDiffusion(params, inputs.omega1);
    } catch (const suite::CalcError& e) {
        outcome.coefficientsFault = e;
        // An earlier domain status is kept: a row with ω1 above 1 stays AboveOne even if its
        // arithmetic fails too.
        if (outcome.status == RowStatus::Computed) {
            outcome.status = RowStatus::Fault;
            outcome.fault = e;
        }
    }
    if (outcome.status == RowStatus::Computed) outcome.warning = ChiRangeWarning(set.knownPair, params, inputs.omega1);
    return outcome;
}

std::string EnglishStatus(const RowOutcome& outcome)
{
    switch (outcome.status) {
    case RowStatus::Computed:
        return {};
    case RowStatus::SetFault:
    case RowStatus::Fault:
        // EvaluateRow sets fault whenever it gives either of these statuses, so the optional holds
        // a value.
        return suite::EnglishMessage(*outcome.fault);
    case RowStatus::NotANumber:
        return "T or omega1 is not a number";
    case RowStatus::NoAbsoluteTemperature:
        return "T is at or below -273 C: there is no absolute temperature";
    case RowStatus::NoSolvent:
        return "omega1 is 0 or below: there is no solvent";
    case RowStatus::AboveOne:
        return "omega1 is above 1";
    case RowStatus::NoFreeVolume:
        return "there is no free volume at this T and omega1";
    case RowStatus::Unstable:
        return "the solution is unstable here: 1 - 2*chi*phi1 is 0 or below";
    }
    return {};
}

}  // namespace freevol
