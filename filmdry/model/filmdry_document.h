#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "document.h"
#include "drying_params.h"

// What a filmdry document holds: every input under its key, and the names
// of the solvent and the polymer when they were chosen from the property
// data (no preset: a document without them names none). The 13 free-volume
// keys have freevol's names, so they carry over from a freevol document.

namespace filmdry {

/// The keys of a .filmdry document, with their units and which are fixed.
const suite::document::Schema& DocumentSchema();

/// Every key's text in the worked example (toluene in polystyrene), but the
/// names, which it leaves out.
const suite::document::Texts& PresetTexts();

/// The parameters from the keys' texts: `number` converts a numeric key's
/// text (and names the key in its error), `text` gives a key's text.
/// Throws what `number` throws, or suite::CalcError (OutOfDomain) naming
/// isothermal or d_model.
DryingParams ReadParams(const std::function<double(std::string_view key)>& number,
                        const std::function<std::string(std::string_view key)>& text);

}  // namespace filmdry
