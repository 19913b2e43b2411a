#pragma once

#include "document.h"

// What a transfit document holds: every input field's text under its key.

namespace transfit {

/// The keys of a .transfit document, with their units and which fields are fixed.
const suite::document::Schema& DocumentSchema();

/// Every key's text as the window presets it.
const suite::document::Texts& PresetTexts();

}  // namespace transfit
