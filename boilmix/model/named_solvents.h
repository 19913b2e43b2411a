#pragma once

#include <string>
#include <vector>

#include "bubble_temperature.h"
#include "document.h"
#include "field_texts.h"
#include "property_data.h"

// boilmix's two solvents taken from the property data by name, and the
// warning for a bubble temperature outside their Antoine sets' ranges.

namespace boilmix {

/// Whether `solvent` has what boilmix takes from it: an Antoine set.
bool CanFillSolvent(const suite::data::Row& solvent);

/// The document texts solvent `number` (1 or 2) takes from `solvent`: its
/// Antoine constants, M and ρ (and into `origins`, when given, the row).
/// Throws suite::data::DataError when it has no Antoine set.
suite::document::Texts SolventTexts(const suite::data::Row& solvent, int number,
                                    suite::data::FieldOrigins* origins = nullptr);

/// The document keys solvent `number` (1 or 2) stands for, whether or not a
/// row has a value for each: those SolventTexts fills, and the χ's that
/// involve the solvent (chi13 or chi23, and chi12), which no row gives.
std::vector<std::string> SolventKeys(int number);

/// The rows of the property data whose Antoine constants `state` uses for
/// solvent 1 and 2, found by the constants themselves, however they were
/// typed; nullptr for a set that is no row's.
struct KnownSolvents {
    const suite::data::Row* first = nullptr;
    const suite::data::Row* second = nullptr;
};
KnownSolvents FindKnownSolvents(const suite::data::PropertyData& data, const BubbleState& state);

/// Empty when the bubble temperature `state.T` [°C] is within the Antoine
/// range of each known solvent present (a solvent with φ 0 adds no
/// pressure); else the warning for each it is outside of, joined by "; ".
std::string RangeWarning(const KnownSolvents& solvents, const BubbleState& state);

}  // namespace boilmix
