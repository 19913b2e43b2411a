#pragma once

#include <span>
#include <string_view>

#include "document.h"
#include "property_data.h"

namespace suite::data {

/// A value of the property data and the document key of the field it fills.
struct FieldKey {
    std::string_view dataKey;      ///< "antoine_a_mmhg"
    std::string_view documentKey;  ///< "antoine_a1"
};

/// The row each filled document key's value came from, by document key, as
/// RowOrigin words it; for a message about a value a model refuses.
using FieldOrigins = TextMap;

/// The row `key`'s value came from; empty for a text that no row gave (a
/// range the data clear because they have none).
const std::string& OriginOf(const FieldOrigins& origins, std::string_view key);

/// "row 'toluene' of /path/properties.toml, line 12": the row and its file.
std::string RowOrigin(const Row& row);

/// Puts into `texts` the text of each value of `row` that `keys` names,
/// exactly as the file writes it, and into `origins` (when given) the row;
/// keys the row lacks are left alone.
void AddFieldTexts(const Row& row, std::span<const FieldKey> keys, document::Texts& texts,
                   FieldOrigins* origins = nullptr);

}  // namespace suite::data
