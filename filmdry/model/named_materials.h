#pragma once

#include <string>
#include <vector>

#include "document.h"
#include "field_texts.h"
#include "property_data.h"

// filmdry's parameters taken from a solvent and a polymer of the property
// data, and from their pair where the data know it. A value a row lacks is
// not in the texts: its field keeps what it has. Each function puts into
// `origins`, when given, the row of each value.

namespace filmdry {

/// M1, ρs, the Antoine constants, ΔHv and the free-volume set of `solvent`.
suite::document::Texts SolventTexts(const suite::data::Row& solvent, suite::data::FieldOrigins* origins = nullptr);

/// V2*, K12/γ, K22 − Tg2 and ρp of `polymer`.
suite::document::Texts PolymerTexts(const suite::data::Row& polymer, suite::data::FieldOrigins* origins = nullptr);

/// χ, the range it was measured over, D0, E and M2j of the pair of `solvent`
/// and `polymer`; the range's texts are empty where the data do not have the
/// pair or it has no range, and the other keys are left out.
suite::document::Texts PairTexts(const suite::data::PropertyData& data, const suite::data::Row& solvent,
                                 const suite::data::Row& polymer, suite::data::FieldOrigins* origins = nullptr);

/// The document keys that SolventTexts, PolymerTexts and PairTexts stand
/// for (χ's range apart: it is no value to give), whether or not a row has a
/// value for each: once a name is chosen,
/// a key of its group that the data leave unfilled still holds another
/// system's value.
std::vector<std::string> SolventKeys();
std::vector<std::string> PolymerKeys();
std::vector<std::string> PairKeys();

/// Solvent 2 of a blend, under its solvent2_ keys: the solvent's constants
/// (as SolventTexts, without the Antoine range), and χ, D0, E and M2j of its
/// pair with `polymer` where the data have the pair.
suite::document::Texts Solvent2Texts(const suite::data::Row& solvent, suite::data::FieldOrigins* origins = nullptr);
suite::document::Texts Solvent2PairTexts(const suite::data::PropertyData& data, const suite::data::Row& solvent2,
                                         const suite::data::Row& polymer, suite::data::FieldOrigins* origins = nullptr);
/// The keys they stand for, as SolventKeys; the pair's include chi_solvents,
/// which the data never fill.
std::vector<std::string> Solvent2Keys();
std::vector<std::string> Solvent2PairKeys();

}  // namespace filmdry
