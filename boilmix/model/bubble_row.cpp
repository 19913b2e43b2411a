/*
 * Takes one pair of fractions and a parameter set through fixed stages: copy the constants, judge
 * the fractions, form φ3, search, then look for a range warning. The first stage that fails sets
 * the kind and ends the evaluation, so the returned state holds whatever was written up to then. A
 * suite::CalcError from φ3 or the search comes back as data in the outcome instead of reaching the
 * caller.
 */
#include "bubble_row.h"

namespace boilmix {

const std::array<KeyMember, 2> kFractionKeys{{
    {"phi1", &BubbleState::phi1},
    {"phi2", &BubbleState::phi2},
}};

const std::array<KeyMember, 13> kParameterKeys{{
    {"chi13", &BubbleState::chi13},
    {"chi23", &BubbleState::chi23},
    {"chi12", &BubbleState::chi12},
    {"antoine_a1", &BubbleState::A1},
    {"antoine_b1", &BubbleState::B1},
    {"antoine_c1", &BubbleState::C1},
    {"antoine_a2", &BubbleState::A2},
    {"antoine_b2", &BubbleState::B2},
    {"antoine_c2", &BubbleState::C2},
    {"m1", &BubbleState::M1},
    {"m2", &BubbleState::M2},
    {"rho1", &BubbleState::rho1},
    {"rho2", &BubbleState::rho2},
}};

void ConvertKeys(std::span<const KeyMember> keys, BubbleState& state,
                 const std::function<double(std::string_view key)>& number)
{
    for (const auto& [key, member] : keys) state.*member = number(key);
}

RowOutcome EvaluateRow(const RowParameters& parameters, double phi1, double phi2, FractionCheck check)
{
    RowOutcome outcome;
    BubbleState& state = outcome.state;
    // This copies the whole state, fractions included, so the row's φ1 and φ2 must be stored after
    // it.
    state = parameters.constants;
    state.phi1 = phi1;
    state.phi2 = phi2;
    if (check == FractionCheck::OutsideRefused) {
        outcome.outside = FractionsOutsideDomain(phi1, phi2);
        if (!outcome.outside.empty()) {
            outcome.kind = RowKind::OutsideDomain;
            return outcome;
        }
    }
    try {
        state.phi3 = PolymerFraction(phi1, phi2);
    } catch (const suite::CalcError& e) {
        outcome.kind = RowKind::FractionFault;
        outcome.fault = e;
        return outcome;
    }
    try {
        SolveBubbleTemperature(state);
    } catch (const suite::CalcError& e) {
        // The search writes into `state` as it goes, so T here may be a temperature merely tried,
        // not a result.
        outcome.kind = RowKind::SearchFault;
        outcome.fault = e;
        return outcome;
    }
    outcome.warning = RangeWarning(parameters.solvents, state);
    return outcome;
}

std::string EnglishFault(const RowOutcome& outcome)
{
    switch (outcome.kind) {
    case RowKind::Solved:
        return {};
    case RowKind::OutsideDomain:
        return outcome.outside;
    case RowKind::FractionFault:
    case RowKind::SearchFault:
        // EvaluateRow sets `fault` with both of these kinds; an outcome built elsewhere must do so
        // too, since the optional is dereferenced unchecked.
        return suite::EnglishMessage(*outcome.fault);
    }
    return {};
}

}  // namespace boilmix
