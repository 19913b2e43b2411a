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

/// Puts into `texts` the text of each value of `row` that `keys` names,
/// exactly as the file writes it; keys the row lacks are left alone.
void AddFieldTexts(const Row& row, std::span<const FieldKey> keys, document::Texts& texts);

}  // namespace suite::data
