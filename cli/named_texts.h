#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "document.h"
#include "field_texts.h"
#include "property_data.h"

// Rows of the property data named for a program's parameters, by keyword:
// boilmix's solvent1 and solvent2, freevol's pair, filmdry's solvent and
// polymer (with their pair's values where the data have the pair). The tool
// takes the names as options (--solvent1), the Python module as keywords.

namespace cli {

/// The texts that names fill, the keywords of those names (one, or
/// filmdry's solvent and polymer for their pair's values), and the row each
/// text came from.
struct NamedFill {
    std::vector<std::string> keywords;
    suite::document::Texts texts;
    suite::data::FieldOrigins origins;
};

/// The keywords `program` takes names for; empty when the data fill none of
/// its parameters.
const std::vector<std::string>& NameKeywords(std::string_view program);

/// What `names` (keyword to name, the keywords `program` takes) fill in its
/// parameters, in the keywords' order. Throws suite::data::DataError: for a
/// name the data do not have, "<keyword>: " and the near names.
std::vector<NamedFill> NamedTexts(const suite::data::PropertyData& data, std::string_view program,
                                  const std::map<std::string, std::string>& names);

}  // namespace cli
