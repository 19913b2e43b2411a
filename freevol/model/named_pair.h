#pragma once

#include <string>
#include <vector>

#include "document.h"
#include "field_texts.h"
#include "property_data.h"

// freevol's parameters taken from a solvent–polymer pair of the property data.

namespace freevol {

/// Whether `pair` has what freevol takes from it: a free-volume set.
bool CanFillPair(const suite::data::Row& pair);

/// The document texts a pair fills: the solvent's M1, V1*, K11/γ, K21 − Tg1
/// and ρs; the polymer's V2*, K12/γ, K22 − Tg2 and ρp (where it has one);
/// the pair's D0, E, M2j and χ; into `origins`, when given, the row of each.
/// Throws suite::data::DataError when the pair has no free-volume set.
suite::document::Texts PairTexts(const suite::data::PropertyData& data, const suite::data::Row& pair,
                                 suite::data::FieldOrigins* origins = nullptr);

/// The document keys PairTexts stands for, whether or not the rows have a
/// value for each.
std::vector<std::string> PairKeys();

}  // namespace freevol
