#pragma once

#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "command_options.h"
#include "pair_source.h"
#include "parameters.h"

// What the two-number-per-row subcommands share: their rows come from DATA,
// from one or two range options, or from the parameters' own case.

namespace cli {

struct PairOptions {
    CommonOptions common;
    std::string data;
    std::string firstRange;
    std::string secondRange;
};

/// The names of a subcommand's two inputs: its range options and the
/// document keys that hold its own case.
struct PairInputs {
    std::string firstOption;   ///< "--phi1"
    std::string secondOption;  ///< "--phi2"
    std::string firstKey;      ///< "phi1"
    std::string secondKey;     ///< "phi2"
};

/// Adds DATA, the two range options and the shared options; `setExample`
/// is one of the subcommand's own --set texts, for the help.
void AddPairOptions(CLI::App& command, PairOptions& options, const PairInputs& inputs, const std::string& dataHelp,
                    const std::string& setExample = {});

/// The axis of one input: its range when given, else the parameter's cells
/// (one value for a plain key; the cells that are not empty for an array).
Axis InputAxis(const std::string& rangeText, const std::string& option, const application::Parameters& parameters,
               const std::string& key);

/// The rows: DATA when given (not with a range), else the grid of the two
/// axes, the option given first as the outer loop.
std::unique_ptr<PairSource> OpenPairs(const CLI::App& command, const PairOptions& options, const PairInputs& inputs,
                                      const application::Parameters& parameters);

}  // namespace cli
