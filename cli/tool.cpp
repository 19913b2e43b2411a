#include "tool.h"

#include <cstdio>
#include <vector>

#include <CLI/CLI.hpp>

#include "exit_codes.h"
#include "subcommand.h"

namespace cli {

namespace {

constexpr const char* kVersion = "solventsuite " SOLVENTSUITE_VERSION;

int Fail(int code, const std::string& message)
{
    std::fprintf(stderr, "solventsuite: %s\n", message.c_str());
    return code;
}

}  // namespace

int RunTool(int argc, char** argv)
{
    CLI::App app("Computes the suite's four calculations on rows of data, with the windows' models and documents.",
                 "solventsuite");
    app.set_version_flag("--version", kVersion);
    app.require_subcommand(1);
    app.footer(kExitCodeHelp);
    struct Entry {
        CLI::App* command;
        RunSubcommand run;
    };
    std::vector<std::pair<std::string, RunSubcommand>> commands;
    commands.emplace_back("transfit", AddTransfit(app));
    commands.emplace_back("boilmix", AddBoilmix(app));
    commands.emplace_back("freevol", AddFreevol(app));
    commands.emplace_back("phimix", AddPhimix(app));
    commands.emplace_back("filmdry", AddFilmdry(app));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? kExitComputed : kExitUsage;
    }
    try {
        for (const auto& [name, run] : commands)
            if (app.got_subcommand(name)) return run();
    } catch (const UsageError& e) {
        return Fail(kExitUsage, e.what());
    } catch (const InputError& e) {
        return Fail(kExitBadInput, e.what());
    } catch (const ResultError& e) {
        return Fail(kExitRowFaults, e.what());
    }
    return kExitUsage;
}

}  // namespace cli
