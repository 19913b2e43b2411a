#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bubble_temperature.h"
#include "calc_error.h"
#include "named_solvents.h"

// One row of boilmix: the parameters read by key in the window's order, then
// the bubble temperature at one pair of fractions, returned with what
// happened. The window, the command line and Python all compute here.

namespace boilmix {

/// A document key and the member of BubbleState it gives.
struct KeyMember {
    std::string_view key;
    double BubbleState::*member;
};

/// φ1 and φ2, in the order the window reads them on each edit of theirs.
extern const std::array<KeyMember, 2> kFractionKeys;

/// χ13 ... ρ2, in the order the window's OK reads them: χ13, χ23, χ12, A1,
/// B1, C1, A2, B2, C2, M1, M2, ρ1, ρ2.
extern const std::array<KeyMember, 13> kParameterKeys;

/// Stores `number(key)` into each member of `keys` in their order, so a text
/// that is not a number leaves the members before it written and the rest
/// as they were. Throws what `number` throws.
void ConvertKeys(std::span<const KeyMember> keys, BubbleState& state,
                 const std::function<double(std::string_view key)>& number);

/// The parameter set of a row: the constants (fractions ignored) and the
/// solvents of the property data they belong to, for the range warning.
struct RowParameters {
    BubbleState constants;
    KnownSolvents solvents;
};

/// Whether a row's fractions are judged before the search: the command line
/// and Python refuse those outside the model, the window computes any
/// fractions as they stand.
enum class FractionCheck { OutsideRefused, AsTheyStand };

/// What happened to one row.
enum class RowKind {
    Solved,         ///< T, p1 and p2 found; `warning` may say why not to trust them
    OutsideDomain,  ///< the fractions lie outside the model: nothing computed, `outside` says why
    FractionFault,  ///< φ3 could not be formed: nothing computed, `fault` says why
    SearchFault,    ///< φ3 stands; the search met a fault or found no bubble temperature (`fault`)
};

struct RowOutcome {
    RowKind kind = RowKind::Solved;
    /// The inputs and every value the evaluation wrote before it ended.
    BubbleState state;
    std::string outside;                    ///< OutsideDomain: why, in English
    std::optional<suite::CalcError> fault;  ///< FractionFault, SearchFault: the error
    std::string warning;                    ///< Solved: the range warning, or empty

    /// Whether φ3 was formed (Solved or SearchFault).
    bool HasPolymerFraction() const { return kind == RowKind::Solved || kind == RowKind::SearchFault; }
};

/// The bubble temperature of `parameters` at φ1 and φ2: the fractions judged
/// as `check` says, φ3 formed, SolveBubbleTemperature, and the range warning
/// of the known solvents.
RowOutcome EvaluateRow(const RowParameters& parameters, double phi1, double phi2,
                       FractionCheck check = FractionCheck::OutsideRefused);

/// Why a row has no bubble temperature, in English for the command line and
/// Python; empty for a solved row (its warning is apart).
std::string EnglishFault(const RowOutcome& outcome);

}  // namespace boilmix
