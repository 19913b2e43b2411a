#pragma once

// The solventsuite command: parses the command line, runs the subcommand,
// reports errors on standard error and returns the exit code.

namespace cli {

int RunTool(int argc, char** argv);

}  // namespace cli
