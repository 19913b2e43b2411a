#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calc_error.h"
#include "mixture_fractions.h"

// One row of phimix: its two solvent concentrations against the densities,
// evaluated once for the window, the command line and Python alike, each of
// which reads what it shows out of the outcome.

namespace phimix {

/// The three densities every row shares [g/cm³].
struct Densities {
    double rho1, rho2, rhop;
};

/// Converts each density with `number(key)`, `key` its document key, in the
/// order ρ1, ρ2, ρp, so the first text that is not a number is the one
/// reported. Throws what `number` throws.
Densities ConvertDensities(const std::function<double(std::string_view key)>& number);

struct RowInputs {
    double c1, c2;  ///< solvent concentrations [g/cm³ of solution]
};

/// Where a row stands, in the order its checks are made.
enum class RowStatus {
    Computed,
    Fault,                  ///< the arithmetic failed (RowOutcome::fault)
    NegativeConcentration,  ///< c1 or c2 below 0
    SolventsOverfill,       ///< c1/ρ1 + c2/ρ2 above 1: cp negative
    FractionOutside,        ///< another fraction outside 0 to 1
};

struct RowOutcome {
    RowStatus status = RowStatus::Computed;
    /// The fractions as they stand, inside the model's domain or not (the
    /// window shows them all); none for a Fault.
    MixtureFractions fractions{};
    std::optional<suite::CalcError> fault;
};

RowOutcome EvaluateRow(const Densities& densities, RowInputs inputs);

/// The command line's and Python's status of a row that is not Computed, in
/// English: "a concentration is negative", "division by zero".
std::string EnglishStatus(const RowOutcome& outcome);

}  // namespace phimix
