/*
 * Declares the options that subcommands share and, after parsing, turns their values into
 * parameters, a saved document, a table format and a number style. The Add functions bind CLI11
 * options by reference to a CommonOptions, which must therefore stay in place until parsing is
 * done. ReadParameters then lays the sources over each other, a later one replacing what an
 * earlier one set. Bad option texts found here are thrown as application::UsageError, and a
 * document that cannot be saved as application::InputError.
 */
#include "command_options.h"

#include <algorithm>
#include <set>

#include "calc_error.h"
#include "exit_codes.h"
#include "field_texts.h"

namespace cli {

void AddCommonOptions(CLI::App& command, CommonOptions& options, const std::string& setExample)
{
    const std::string example = setExample.empty() ? "" : ", e.g. " + setExample;
    command.add_option("--document", options.document, "Parameters from this document (the window's file)")
        ->type_name("FILE");
    // By default a CLI11 option bound to a vector takes several arguments after one flag.
    // allow_extra_args(false) holds each --set to one, so that a positional argument behind it is
    // not swallowed as another setting.
    command
        .add_option("--set", options.settings,
                    "Overrides one parameter by its document key" + example +
                        "; a cell of an array key as KEY[N]=VALUE, N from 1; a key of a table of an array as "
                        "TABLE[N].KEY=VALUE")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    command.add_option("--write-document", options.writeDocument,
                       "Writes the parameters (the presets with any --set) as a document and stops")
        ->type_name("FILE");
    command.add_option("-o,--output", options.output, "Writes the table to FILE, whole or not at all (through a link, to its "
                       "target); a FIFO, a device or /dev/stdout straight through")
        ->type_name("FILE");
    auto* tsv = command.add_flag("--tsv", options.tsv, "Tab-separated output");
    auto* json = command.add_flag("--json", options.json, "JSON output");
    tsv->excludes(json);
    // The range starts at 1, which leaves 0, the field's initial value, to mean "not given" in
    // StyleOf. Seventeen significant digits are enough to restore any double exactly.
    auto* digits = command.add_option("--digits", options.digits, "Numbers with N significant digits")
                       ->type_name("N")
                       ->check(CLI::Range(1, 17));
    command.add_option("--format", options.format, "window: every column as its window shows it")
        ->type_name("window")
        ->check(CLI::IsMember({"window"}))
        ->excludes(digits);
    command.footer(kExitCodeHelp);
}

void AddShortcut(CLI::App& command, CommonOptions& options, const std::string& name, const std::string& key,
                 const std::string& help)
{
    // Name and value share an index in the two lists, so both must grow together. CLI11 keeps a
    // reference to the new value, and a deque leaves references to its elements valid when more
    // are appended, which a vector would not.
    options.shortcuts.emplace_back(name, key);
    options.shortcutValues.emplace_back();
    command.add_option(name, options.shortcutValues.back(), help + " (the document key " + key + ")")
        ->type_name("VALUE");
}

namespace {

/// The keys of the tables of `array`: "length, t_air, ...".
std::string TableKeyNames(const suite::document::Schema& schema, std::string_view array)
{
    std::string names;
    for (const suite::document::TableArraySpec& spec : schema.tableArrays) {
        if (spec.name != array) continue;
        for (const suite::document::KeySpec& key : spec.keys)
            names += (names.empty() ? "" : ", ") + std::string(key.path);
    }
    return names;
}

/// Each text of a tables option, "length=2,t_air=60", as the keys of its
/// table, in place of the document's tables.
void ApplyTables(application::Parameters& parameters, const CommonOptions::TablesOption& tables)
{
    if (tables.texts.empty()) return;
    // The number of tables is set before any key is applied, because the paths below address
    // tables 1 to texts.size().
    parameters.ResetTables(tables.array, tables.texts.size());
    for (std::size_t index = 1; index <= tables.texts.size(); ++index) {
        const std::string& text = tables.texts[index - 1];
        const std::string option = tables.option + " " + std::to_string(index);
        std::set<std::string> keys;
        // The <= lets an empty text or a trailing comma yield an empty item, which is then
        // refused. For "length=2,t_air=60", 17 characters long, the comma at 8 ends the first
        // item, the second runs from 9 to the end, and start becomes 18, which ends the loop.
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t comma = std::min(text.find(',', start), text.size());
            const std::string item = text.substr(start, comma - start);
            start = comma + 1;
            const std::size_t equals = item.find('=');
            // Position 0 means an empty key. An empty value, as in "length=", passes this check
            // and is left to Apply.
            if (equals == std::string::npos || equals == 0)
                throw application::UsageError(option + ": '" + item + "' is not KEY=VALUE");
            const std::string key = item.substr(0, equals);
            // The set is new for each text, so a key may recur in another table but not within
            // one.
            if (!keys.insert(key).second) throw application::UsageError(option + ": '" + key + "' is given twice");
            const std::string path = suite::document::TablePath(tables.array, index, key);
            // Checked ahead of Apply so that the message can list the keys this kind of table
            // accepts.
            if (!suite::document::FindTableKey(parameters.Schema(), path))
                throw application::UsageError(option + ": '" + key + "' is not a key of a " + tables.array + " (" +
                                              TableKeyNames(parameters.Schema(), tables.array) + ")");
            try {
                parameters.Apply({path, std::nullopt, item.substr(equals + 1)}, option + " " + key);
            } catch (const application::UsageError& e) {
                throw application::UsageError(option + ": " + std::string(e.what()));
            }
        }
    }
}

}  // namespace

application::Parameters ReadParameters(const application::ProgramDocument& document, const CommonOptions& options,
                          const std::vector<FilledTexts>& filled)
{
    application::Parameters parameters(document);
    if (!options.document.empty()) parameters.LoadDocument(options.document);
    for (const FilledTexts& fill : filled) {
        // Only the first cell of each text is applied, and at(0) throws if there is none.
        for (const auto& [key, cells] : fill.texts)
            parameters.ApplyNamed({key, std::nullopt, cells.at(0)}, fill.origin,
                                  suite::data::OriginOf(fill.rows, key));
    }
    for (const CommonOptions::TablesOption& tables : options.tables) ApplyTables(parameters, tables);
    for (const std::string& text : options.settings) {
        // Parsed outside the try block, so the prefix below is added only to refusals that come
        // from Apply.
        const application::Setting setting = application::ParseSetting(text);
        try {
            parameters.Apply(setting, "--set");
        } catch (const application::UsageError& e) {
            throw application::UsageError("--set: " + std::string(e.what()));
        }
    }
    for (std::size_t i = 0; i < options.shortcuts.size(); ++i) {
        // An empty value stands for a shortcut that was not given, and must not overwrite what the
        // earlier layers set.
        if (options.shortcutValues[i].empty()) continue;
        parameters.Apply({options.shortcuts[i].second, std::nullopt, options.shortcutValues[i]},
                         options.shortcuts[i].first);
    }
    return parameters;
}

bool WriteDocumentIfAsked(const application::ProgramDocument& document, const CommonOptions& options, const application::Parameters& parameters)
{
    if (options.writeDocument.empty()) return false;
    try {
        suite::document::Save(document.schema, parameters.Texts(), options.writeDocument);
    } catch (const suite::CalcError& e) {
        throw application::InputError(options.writeDocument + ": " + suite::EnglishMessage(e));
    } catch (const suite::document::DocumentError& e) {
        throw application::InputError(e.what());
    }
    return true;
}

void RefuseEmptyFileNames(const CLI::App& command)
{
    // File options are recognised by their type name, FILE or OUT, or by the positional name DATA,
    // so type_name does more than label the help: a file option with another type name would not
    // be checked here. An option that was not given has no results and passes.
    for (const CLI::Option* option : command.get_options()) {
        const bool data = option->get_name(true) == "DATA";
        const std::string type = option->get_type_name();
        if (!data && type != "FILE" && type != "OUT") continue;
        for (const std::string& value : option->results())
            if (value.empty()) throw application::UsageError((data ? "DATA" : option->get_name()) + ": the file name is empty");
    }
}

TableFormat FormatOf(const CommonOptions& options)
{
    return options.json ? TableFormat::Json : options.tsv ? TableFormat::Tsv : TableFormat::Csv;
}

NumberStyle StyleOf(const CommonOptions& options)
{
    // The window format is looked at first, then the digits. With neither, the default style
    // applies.
    if (options.format == "window") return {NumberStyle::Kind::Window, 0};
    if (options.digits > 0) return {NumberStyle::Kind::Digits, options.digits};
    return {};
}

NumberRange ParseRangeOption(const std::string& option, const std::string& text)
{
    try {
        return NumberRange(text);
    } catch (const RangeError& e) {
        // One value's message names its text already.
        const bool oneValue = text.find_first_of(":,") == std::string::npos;
        // A text such as "0:1:0" is quoted between the option name and the message, while a text
        // without colon or comma is not, which avoids naming it twice.
        throw application::UsageError(option + ": " + (oneValue ? "" : "'" + text + "': ") + e.what());
    }
}

bool GivenBefore(const CLI::App& command, const std::string& first, const std::string& second)
{
    // parse_order lists the options as they were met, so the first match decides. substr(2) strips
    // the two dashes, "--phi1" to "phi1", since check_lname compares bare long names. Both
    // arguments must therefore be long names with their dashes.
    for (const CLI::Option* option : command.parse_order()) {
        if (option->check_lname(first.substr(2))) return true;
        if (option->check_lname(second.substr(2))) return false;
    }
    // Reached when neither option was given, which also counts as true.
    return true;
}

}  // namespace cli
