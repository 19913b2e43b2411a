#pragma once

#include <functional>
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
// Once a name is chosen, a key of its group that the data leave unfilled
// would keep the worked example's value: a run refuses that unless the key
// is given.

namespace application {

/// The texts that names fill, the keywords of those names (one, or
/// filmdry's solvent and polymer for their pair's values), the row each text
/// came from, and every key the group stands for, filled or not. The texts
/// include the name itself under its document key (solvent1_name).
struct NamedFill {
    std::vector<std::string> keywords;
    suite::document::Texts texts;
    suite::data::FieldOrigins origins;
    std::vector<std::string> keys;
};

/// What the names given choose: "acetone in poly(vinyl acetate)", "acetone
/// and methanol", "toluene/polystyrene"; and what they fill, in the
/// keywords' order.
struct NamedSystem {
    std::string name;
    std::vector<NamedFill> fills;
};

/// The keywords `program` takes names for; empty when the data fill none of
/// its parameters.
const std::vector<std::string>& NameKeywords(std::string_view program);

/// What `names` (keyword to name, the keywords `program` takes) fill in its
/// parameters. Throws suite::data::DataError: for a name the data do not
/// have, "<keyword>: " and the near names.
NamedSystem NamedTexts(const suite::data::PropertyData& data, std::string_view program,
                       const std::map<std::string, std::string>& names);

/// The keys of the system's groups that its fills leave unfilled and that
/// `given` (when set) does not hold, each once, in the groups' order.
std::vector<std::string> UnfilledKeys(const NamedSystem& system,
                                      const std::function<bool(std::string_view key)>& given = {});

/// How the refusal of unfilled keys says to give them: "with --set" and
/// "--set " for the command line, "as a keyword" and "" for Python.
struct GivingKeys {
    std::string_view how;
    std::string_view prefix;
};

/// Empty when every key of the system's groups is filled or `given`; else
/// the one line that refuses the run: "the property data have no value of
/// chi, d0 for acetone in poly(vinyl acetate), and the worked example's
/// would be used: give each with --set (--set chi=…)" ("give it" for one).
std::string UnfilledRefusal(const NamedSystem& system, const std::function<bool(std::string_view key)>& given,
                            const GivingKeys& giving);

}  // namespace application
