#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "number_range.h"
#include "output.h"
#include "parameters.h"
#include "program_document.h"

// The options every subcommand shares: the parameters (--document, --set,
// --write-document) and the output (--output, --tsv, --json, --digits,
// --format).

namespace cli {

struct CommonOptions {
    std::string document;
    std::vector<std::string> settings;
    std::string writeDocument;
    std::string output;
    bool tsv = false;
    bool json = false;
    int digits = 0;
    std::string format;
    /// Options that give each table of an array whole, in order, and replace
    /// the document's: filmdry's --zone KEY=VALUE,KEY=VALUE,...
    struct TablesOption {
        std::string option;  ///< "--zone"
        std::string array;   ///< "zone"
        std::vector<std::string> texts;
    };
    std::vector<TablesOption> tables;
    /// Options that stand for a --set, by their name: {"--rho1", "rho1"}.
    std::vector<std::pair<std::string, std::string>> shortcuts;
    /// Their values as given; a shortcut that was not given stays empty.
    std::deque<std::string> shortcutValues;
};

/// Adds the shared options to `command`, and the exit codes to its help.
/// `setExample` is one of the subcommand's own --set texts, for the help.
void AddCommonOptions(CLI::App& command, CommonOptions& options, const std::string& setExample = {});

/// Refuses a file option given an empty name (-o ''): application::UsageError.
void RefuseEmptyFileNames(const CLI::App& command);

/// Adds an option that stands for `--set key=VALUE`.
void AddShortcut(CLI::App& command, CommonOptions& options, const std::string& name, const std::string& key,
                 const std::string& help);

/// Field texts that an option such as --solvent1 fills from the property
/// data, with that option, which messages about them name, and the row each
/// text came from (suite::data::RowOrigin), which a model's refusal names.
struct FilledTexts {
    std::string origin;
    suite::document::Texts texts;
    std::map<std::string, std::string, std::less<>> rows;
};

/// The presets, then the --document's texts, then `filled`, then the tables
/// options (each of their texts a table), then every --set, then the
/// shortcuts given. Throws application::UsageError or application::InputError.
application::Parameters ReadParameters(const application::ProgramDocument& document, const CommonOptions& options,
                          const std::vector<FilledTexts>& filled = {});

/// With --write-document: writes the parameters as a document and returns
/// true. Throws application::InputError when it cannot be written.
bool WriteDocumentIfAsked(const application::ProgramDocument& document, const CommonOptions& options, const application::Parameters& parameters);

TableFormat FormatOf(const CommonOptions& options);
NumberStyle StyleOf(const CommonOptions& options);

/// The text of a range option (START:STOP:STEP, V1,V2,... or one value):
/// its values, or application::UsageError naming the option.
NumberRange ParseRangeOption(const std::string& option, const std::string& text);

/// Whether option `first` was given before option `second` on the command
/// line (or `second` was not given).
bool GivenBefore(const CLI::App& command, const std::string& first, const std::string& second);

}  // namespace cli
