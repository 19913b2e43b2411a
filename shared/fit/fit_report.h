#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "least_squares.h"

// What every fit of the suite's models reports, whatever it fits: its
// errors, each fitted key with its uncertainty, and the few lines of English
// the dialogs and plots show.

namespace suite::fit {

/// Data or keys a fit cannot take: too few points, a value out of its
/// domain, an unknown key. The message is English.
class FitInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Keys a fit cannot take: unknown, given twice, too many.
class FitKeyError : public FitInputError {
public:
    using FitInputError::FitInputError;
};

/// A fit with no answer: a start where the model has no value, or a
/// minimiser that did not converge. The message is English.
class NoFitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One fitted key, in its own units.
struct FittedKey {
    std::string key;
    double value = 0;
    std::optional<double> standardError;
    std::optional<std::array<double, 2>> interval95;
};

/// The fitted keys named `keys`, in order, from a converged fit's estimates.
std::vector<FittedKey> FittedKeys(const std::vector<std::string>& keys, const FitResult& fit);

/// "d0 = 4.8200E-04 ± 1.2E-06, 95 % interval [4.7900E-04, 4.8500E-04]" per
/// key, then "N points, M iterations; residuals of <residuals>: RMS …,
/// largest …", the correlation matrix, and "warning: …" for each warning.
std::string FitSummary(const std::vector<FittedKey>& keys, const FitResult& fit,
                       const std::vector<std::string>& warnings, const std::string& residuals);

/// Checks `keys` against those a fit can take (`fittable`), at most `most`
/// of them, none twice. Throws FitKeyError.
void CheckFitKeys(const std::vector<std::string>& keys, const std::vector<std::string>& fittable, std::size_t most);

}  // namespace suite::fit
