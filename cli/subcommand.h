#pragma once

#include <functional>

#include <CLI/CLI.hpp>

// A subcommand adds itself to the tool and says how it runs once parsed.

namespace cli {

/// Runs a parsed subcommand; returns its exit code. Throws application::UsageError,
/// application::InputError or application::ResultError.
using RunSubcommand = std::function<int()>;

RunSubcommand AddTransfit(CLI::App& app);
RunSubcommand AddBoilmix(CLI::App& app);
RunSubcommand AddFreevol(CLI::App& app);
RunSubcommand AddPhimix(CLI::App& app);
RunSubcommand AddFilmdry(CLI::App& app);
RunSubcommand AddData(CLI::App& app);

}  // namespace cli
