#pragma once

#include "document.h"
#include "field_table.h"
#include "free_volume.h"

// freevol's fields: the inputs' document keys, units, window fields and
// presets (the worked example), and the results', in one table.

namespace freevol {

/// The table of every field of the window.
const suite::document::FieldTable& Fields();

/// The keys of a .freevol document, with their units and which fields are fixed.
const suite::document::Schema& DocumentSchema();

/// Every key's text as the window presets it; the pair's name has none.
const suite::document::Texts& PresetTexts();

/// The presets' parameter set (the worked example), ξ derived.
FreeVolumeParams WorkedExample();

}  // namespace freevol
