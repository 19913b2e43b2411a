#pragma once

#include <string>
#include <vector>

#include "command_options.h"
#include "fit_report.h"
#include "output.h"
#include "run_errors.h"

// A fit's answer as the command line writes it, whatever was fitted
// (freevol --fit, filmdry --fit-curve): JSON, {"fit": {key: {"value",
// "stderr", "ci95"}}, "correlation", "rms", "max_residual", "points",
// "iterations", "warnings"}, or three tables (the keys, the figures, the
// correlation) with a blank line between them.

namespace cli {

/// --fit-keys' text as keys; empty text: none. Throws application::UsageError
/// for an empty key.
std::vector<std::string> SplitKeys(const std::string& text);

/// The fit in `format`; a value that is not there is null in JSON, an empty cell in a table.
std::string FitText(const std::vector<suite::fit::FittedKey>& keys, const suite::fit::FitResult& fit,
                    const std::vector<std::string>& warnings, TableFormat format, const NumberStyle& style);

/// The fit `makeFit` returns, its faults in the command line's words: a bad
/// key as "--fit-keys: <what>" and bad data as "<name>: <what>" (exit 2), no
/// fit as "no fit: <what>" (exit 3).
template <class MakeFit>
auto RunFit(const std::string& name, MakeFit makeFit) -> decltype(makeFit())
{
    try {
        return makeFit();
    } catch (const suite::fit::FitKeyError& e) {
        throw application::InputError(std::string("--fit-keys: ") + e.what());
    } catch (const suite::fit::FitInputError& e) {
        throw application::InputError(name + ": " + e.what());
    } catch (const suite::fit::NoFitError& e) {
        throw application::ResultError(std::string("no fit: ") + e.what());
    }
}

/// Writes a fit's answer: the fitted keys set in `parameters` as `option`
/// sets them, the document when asked, the fit to `sink` in the format
/// asked and, but in JSON, its warnings to standard error. Returns the exit code.
int WriteFitAnswer(const std::vector<suite::fit::FittedKey>& keys, const suite::fit::FitResult& fit,
                   const std::vector<std::string>& warnings, const std::string& option,
                   const application::ProgramDocument& document, const CommonOptions& common,
                   application::Parameters& parameters, OutputSink& sink);

}  // namespace cli
