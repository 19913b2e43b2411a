#include "tool.h"

int main(int argc, char** argv) { return cli::RunTool(argc, argv); }
