#pragma once

#include <memory>

#include "program_window.h"

namespace filmdry {

/// The program's main window: its form under the menu bar, with the
/// program's documents and its plot.
std::unique_ptr<suite::ProgramWindow> MakeMainWindow();

}  // namespace filmdry
