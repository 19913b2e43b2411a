#pragma once

#include <memory>

#include "program_window.h"

namespace phimix {

/// The program's main window: its form under the menu bar, with the
/// program's documents.
std::unique_ptr<suite::ProgramWindow> MakeMainWindow();

}  // namespace phimix
