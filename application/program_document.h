#pragma once

#include "document.h"

// Each program's document schema and preset texts, as the windows use them.

namespace application {

struct ProgramDocument {
    const suite::document::Schema& schema;
    suite::document::Texts presets;
};

ProgramDocument TransfitDocument();
ProgramDocument BoilmixDocument();
ProgramDocument FreevolDocument();
ProgramDocument PhimixDocument();
ProgramDocument FilmdryDocument();

}  // namespace application
