#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "command_options.h"
#include "plot_option.h"

// solventsuite freevol --fit: the free-volume constants fitted to measured D
// (or D1), with their standard errors, intervals and correlation.

namespace cli {

struct FreevolFitOptions {
    std::string data;       ///< the measurements; empty: no fit
    std::string keys;       ///< "d0,m2j"; empty: the defaults
    bool predictionBand = false;
};

/// Adds --fit, --fit-keys and --prediction-band.
void AddFreevolFitOptions(CLI::App& command, FreevolFitOptions& options);

/// Fits, then writes the answer (and --write-document's document with the
/// fitted values, and --plot's chart). Returns the exit code. Throws
/// application::InputError for bad data or keys, application::ResultError
/// when there is no fit.
int RunFreevolFit(const FreevolFitOptions& fit, const CommonOptions& common, const PlotOptions& plot,
                  const application::ProgramDocument& document, application::Parameters parameters);

}  // namespace cli
