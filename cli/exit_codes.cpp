/*
 * Holds the exit code text for the help, turns a signal into its exit code, and prints the tool's
 * messages on standard error.
 */
#include "exit_codes.h"

#include <csignal>
#include <cstdio>
#include <new>

#include "source_text.h"

namespace cli {

// Written by hand, so a change to the ExitCode enum has to be made here too. The extern
// declaration in the header gives this constant external linkage, which a const at namespace scope
// lacks by default.
const char* const kExitCodeHelp =
    "Exit status:\n"
    "  0  every row was computed\n"
    "  1  usage error: an unknown subcommand, option or --set key, a bad range, an empty file\n"
    "     name, a --plot-size over 8192, --report of more than 40 rows, a key swept twice\n"
    "  2  an input is not valid or cannot be read (a cell that is not a number, a row of other\n"
    "     than 2 cells, too few rows, a line over 1 MiB, a bad document or --set value), or an\n"
    "     output cannot be written (a full disk, a file-size limit, a folder that is gone), or\n"
    "     there is not enough memory\n"
    "  3  some rows have no result (their status column says why: outside the model, or the\n"
    "     arithmetic failed), or the fit has none\n"
    "  130, 143  interrupted by SIGINT (Ctrl+C) or SIGTERM before the output was whole: an\n"
    "     --output file is left as it was; filmdry stops its runs at their next step and says\n"
    "     how far it got (the rows already on standard output stay)";

// Any signal other than SIGTERM counts as an interrupt, exit 130.
InterruptedError::InterruptedError(int signal, const std::string& message)
    : std::runtime_error(message), exitCode_(signal == SIGTERM ? kExitTerminated : kExitInterrupted)
{
}

void Say(std::string_view message)
{
    // Building the line allocates; if that fails, the fallback is a literal that needs no memory.
    try {
        const std::string line = "solventsuite: " + suite::document::OneLine(message) + "\n";
        std::fputs(line.c_str(), stderr);
    } catch (const std::bad_alloc&) {
        std::fputs("solventsuite: not enough memory\n", stderr);
    }
}

}  // namespace cli
