/*
 * Hands the command line to cli::RunTool, whose result becomes the exit code, after setting the
 * file-size signal to be ignored.
 */
#include "text_file.h"
#include "tool.h"

int main(int argc, char** argv)
{
    suite::IgnoreFileSizeSignal();
    return cli::RunTool(argc, argv);
}
