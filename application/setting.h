#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document.h"

// --set KEY=VALUE: one field text of a program's document, by its key path.
// A cell of an array key is KEY[N]=VALUE with N counted from 1, as the
// window's rows are ("omega[3]=0.15", "set1.d[3]=2.54E-9"); a key of a table
// of an array is TABLE[N].KEY=VALUE ("zone[2].t_air=90"), its path whole.

namespace application {

struct Setting {
    std::string path;           ///< the key as written: "antoine_a1", "set1.dconst"
    std::optional<int> cell;    ///< 0-based cell of an array key
    std::string value;          ///< the field text, taken as it stands
};

/// Parses "KEY=VALUE", "KEY[N]=VALUE" or "TABLE[N].KEY=VALUE". Throws
/// UsageError for a text without "=", an empty key, or a cell or table
/// number that is not 1 or more.
Setting ParseSetting(std::string_view text);

/// Puts the setting's text into `texts`. Throws UsageError, with no option
/// named, for a key the schema does not have, a cell of a plain key, a cell
/// beyond the array, an array key without its cell, or a key of a table that
/// the texts do not hold (zone[3] of two zones).
void ApplySetting(const suite::document::Schema& schema, const Setting& setting, suite::document::Texts& texts);

}  // namespace application
