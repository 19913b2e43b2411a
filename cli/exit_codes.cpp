#include "exit_codes.h"

namespace cli {

const char* const kExitCodeHelp =
    "Exit status:\n"
    "  0  every row was computed\n"
    "  1  usage error: an unknown option or --set key, a bad range\n"
    "  2  an input is not valid or cannot be read (a cell that is not a number, a ragged row,\n"
    "     too few rows, a line over 1 MiB, a bad document or --set value), or an output\n"
    "     cannot be written\n"
    "  3  some rows have no result (their status column says why), or the fit has none";

}  // namespace cli
