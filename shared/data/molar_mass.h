#pragma once

#include <string_view>

namespace suite::data {

/// The molar mass [g/mol] of a formula written as element symbols, each
/// with its count when more than one ("C7H8", "CHCl3", "C4H8O2"), from the
/// standard atomic weights. Throws DataError for an element it does not
/// know or a formula of another form; the message has no place.
double MolarMass(std::string_view formula);

/// The source key and citation of the atomic weights.
inline constexpr std::string_view kAtomicWeightsSource = "iupac_atomic_weights";
extern const char* const kAtomicWeightsCitation;

}  // namespace suite::data
