/*
 * Holds the exit status text that AddCommonOptions puts under a subcommand's help; it must be kept
 * in step with the ExitCode values and with the limits it quotes, such as 1 MiB for a line.
 */
#include "exit_codes.h"

namespace cli {

const char* const kExitCodeHelp =
    "Exit status:\n"
    "  0  every row was computed\n"
    "  1  usage error: an unknown subcommand, option or --set key, a bad range, an empty file\n"
    "     name, a --plot-size over 8192, --report of more than 40 rows\n"
    "  2  an input is not valid or cannot be read (a cell that is not a number, a row of other\n"
    "     than 2 cells, too few rows, a line over 1 MiB, a bad document or --set value), or an\n"
    "     output cannot be written (a full disk, a file-size limit, a folder that is gone)\n"
    "  3  some rows have no result (their status column says why: outside the model, or the\n"
    "     arithmetic failed), or the fit has none";

}  // namespace cli
