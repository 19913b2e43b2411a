#pragma once

#include <string>

#include "document.h"
#include "field_table.h"

// What a transfit document holds: every input field's text under its key,
// from the table of the window's fields.

namespace transfit {

/// The headings of the grid's columns: ω, D of set 1, D of set 2.
extern const char* const kGridHeadings[3];

/// The object name of the grid cell at `row` 1-40 and `column` 1-3 (ω, D of
/// set 1, D of set 2): "Edit" and 40·(column − 1) + row ("Edit41" is row 1
/// of column 2).
std::string GridCellName(int row, int column);

/// The table of every input field of the window: the count, the file name,
/// the ω column, then Dconst, ωg and the D column of each set.
const suite::document::FieldTable& Fields();

/// The keys of a .transfit document, with their units and which fields are fixed.
const suite::document::Schema& DocumentSchema();

/// Every key's text as the window presets it.
const suite::document::Texts& PresetTexts();

}  // namespace transfit
