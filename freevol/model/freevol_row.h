#pragma once

#include <optional>
#include <string>

#include "calc_error.h"
#include "free_volume.h"
#include "property_data.h"

// One row of freevol: its T and ω1 against the parameter set, evaluated once
// for the window, the command line and Python alike, each of which reads
// what it shows out of the outcome.

namespace freevol {

/// What every row of a table shares.
struct RowSet {
    FreeVolumeParams params;                 ///< ξ derived; T is each row's
    std::optional<suite::CalcError> fault;   ///< why ξ could not be derived: every row has it
    const suite::data::Row* knownPair = nullptr;  ///< the property data's pair with these values, if any
};

/// `params` with ξ derived (or the fault of deriving it) and, when `data` is
/// given, the pair of the data that has these values.
RowSet PrepareRowSet(FreeVolumeParams params, const suite::data::PropertyData* data);

struct RowInputs {
    double T;       ///< [°C]
    double omega1;  ///< solvent weight fraction [-]
};

/// Where a row stands, in the order its checks are made.
enum class RowStatus {
    Computed,
    SetFault,                ///< the set's ξ could not be derived (RowSet::fault)
    NotANumber,              ///< T or ω1 is NaN
    NoAbsoluteTemperature,   ///< T at or below -273 °C
    NoSolvent,               ///< ω1 at or below 0
    AboveOne,                ///< ω1 above 1
    NoFreeVolume,            ///< AvailableFreeVolume at or below 0
    Unstable,                ///< 1 − 2χφ1 at or below 0: the spinodal reached
    Fault,                   ///< the arithmetic failed (RowOutcome::fault)
};

struct RowOutcome {
    RowStatus status = RowStatus::Computed;
    /// The arithmetic's error of a status Fault (or SetFault).
    std::optional<suite::CalcError> fault;
    /// The model's coefficients wherever ω1 > 0 (or NaN) and the arithmetic
    /// holds, inside the model's domain or not: the window shows them all.
    std::optional<Diffusion> coefficients;
    /// What computing them threw, for the window, which reports it wherever.
    std::optional<suite::CalcError> coefficientsFault;
    /// A Computed row outside the range `knownPair`'s χ was measured over.
    std::string warning;
};

/// The row at `inputs` (its T in place of the set's).
RowOutcome EvaluateRow(const RowSet& set, RowInputs inputs);

/// The command line's and Python's status of a row that is not Computed, in
/// English: "omega1 is above 1", "division by zero".
std::string EnglishStatus(const RowOutcome& outcome);

}  // namespace freevol
