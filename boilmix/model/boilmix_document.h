#pragma once

#include "document.h"

// What a boilmix document holds: every input field's text under its key.

namespace boilmix {

/// The keys of a .boilmix document, with their units and which fields are fixed.
const suite::document::Schema& DocumentSchema();

/// Every key's text as the window presets it.
const suite::document::Texts& PresetTexts();

}  // namespace boilmix
