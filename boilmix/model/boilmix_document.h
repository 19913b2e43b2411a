#pragma once

#include "document.h"
#include "field_table.h"

// boilmix's fields: the inputs' document keys, units, window fields and
// presets (the worked example), and the results', in one table.

namespace boilmix {

/// The table of every field of the window.
const suite::document::FieldTable& Fields();

/// The keys of a .boilmix document, with their units and which fields are fixed.
const suite::document::Schema& DocumentSchema();

/// Every key's text as the window presets it; the solvents' names have none.
const suite::document::Texts& PresetTexts();

}  // namespace boilmix
