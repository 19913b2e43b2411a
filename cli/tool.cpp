/*
 * Builds the command line parser, runs the chosen subcommand and turns each way of failing into an
 * exit code and a message. Each subcommand registers itself and hands back a closure, which is
 * called only after parsing has filled its options. Errors the subcommands are expected to throw
 * are caught in RunCommand; RunTool catches other standard exceptions around it.
 */
#include "tool.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <sstream>
#include <vector>

#include <CLI/CLI.hpp>

#include "command_options.h"
#include "exit_codes.h"
#include "source_text.h"
#include "subcommand.h"

namespace cli {

namespace {

// The text is joined by the compiler, so SOLVENTSUITE_VERSION must expand to a string literal.
constexpr const char* kVersion = "solventsuite " SOLVENTSUITE_VERSION;

int Fail(int code, std::string_view message)
{
    Say(message);
    return code;
}

/// Writes CLI11's text (help, or a parse error that may quote the command
/// line) with its lines kept and every other control character escaped.
void WriteLines(std::FILE* stream, const std::string& text)
{
    std::string lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // On a last line without a line end, find gives npos and min cuts it to the text's size;
        // start then passes the size and the loop ends.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines += suite::document::OneLine(std::string_view(text).substr(start, end - start));
        if (end < text.size()) lines += '\n';
        start = end + 1;
    }
    std::fputs(lines.c_str(), stream);
}

int RunCommand(int argc, char** argv)
{
    CLI::App app("Computes the suite's calculations on rows of data, with the windows' models and documents.",
                 "solventsuite");
    app.set_version_flag("--version", kVersion);
    app.require_subcommand(1);
    app.footer(kExitCodeHelp);
    // The names must equal those the Add functions register, because the dispatch below looks
    // subcommands up by them.
    std::vector<std::pair<std::string, RunSubcommand>> commands;
    commands.emplace_back("transfit", AddTransfit(app));
    commands.emplace_back("boilmix", AddBoilmix(app));
    commands.emplace_back("freevol", AddFreevol(app));
    commands.emplace_back("phimix", AddPhimix(app));
    commands.emplace_back("filmdry", AddFilmdry(app));
    commands.emplace_back("data", AddData(app));
    // CLI11 would take an unknown word for a stray argument.
    const auto known = [&](const std::string& word) {
        return std::any_of(commands.begin(), commands.end(), [&](const auto& command) { return command.first == word; });
    };
    // A first word with a leading dash is left to the parser as an option.
    if (argc > 1 && argv[1][0] != '-' && !known(argv[1])) {
        std::string names;
        // Gives "transfit, boilmix, freevol, phimix, filmdry and data".
        for (std::size_t i = 0; i < commands.size(); ++i)
            names += (i == 0 ? "" : i + 1 == commands.size() ? " and " : ", ") + commands[i].first;
        return Fail(kExitUsage, std::string("'") + argv[1] + "' is not a subcommand: the subcommands are " + names);
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = app.exit(e, out, err);
        WriteLines(stdout, out.str());
        WriteLines(stderr, err.str());
        // CLI11 throws for --help and --version as well, with code 0; its other codes all become
        // kExitUsage.
        return code == 0 ? kExitComputed : kExitUsage;
    }
    try {
        for (const auto& [name, run] : commands) {
            if (!app.got_subcommand(name)) continue;
            // Has to follow parsing, which fills the options, and precede run, which uses them.
            RefuseEmptyFileNames(*app.get_subcommand(name));
            return run();
        }
    } catch (const application::UsageError& e) {
        return Fail(kExitUsage, e.what());
    } catch (const application::InputError& e) {
        return Fail(kExitBadInput, e.what());
    } catch (const application::ResultError& e) {
        return Fail(kExitRowFaults, e.what());
    } catch (const InterruptedError& e) {
        return Fail(e.ExitCode(), e.what());
    }
    return kExitUsage;
}

}  // namespace

int RunTool(int argc, char** argv)
{
    // Whatever else ends a command early (memory or threads running short)
    // ends it here, with one line and exit 2, never with std::terminate.
    try {
        return RunCommand(argc, argv);
    } catch (const std::bad_alloc&) {
        // A fixed text needs no new string when memory has run out.
        std::fputs("solventsuite: not enough memory\n", stderr);
    } catch (const std::exception& e) {
        // Joining the message allocates, so it can run out of memory itself and needs its own
        // handler.
        try {
            Say(std::string("cannot go on: ") + e.what());
        } catch (const std::bad_alloc&) {
            std::fputs("solventsuite: not enough memory\n", stderr);
        }
    }
    return kExitBadInput;
}

}  // namespace cli
