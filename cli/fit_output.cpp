/*
 * Turns a finished fit into text and writes it out. WriteFitAnswer first puts the fitted values
 * into the parameters, so that a document written next holds them, then sends FitText's result to
 * the sink and finishes it. Both the JSON and the table form go through the same small helpers, so
 * a number that is absent or not finite ends as null in the one and as an empty cell in the other.
 * Warnings are part of the JSON text; for tables they go through Say instead.
 */
#include "fit_output.h"

#include <cmath>

#include "exit_codes.h"
#include "number_text.h"

namespace cli {

// Each pass cuts from start to the next comma, or to the end of the text when none is left.
// "d0,m2j" gives "d0" with the comma at 2, then "m2j" from start 3. A trailing comma is refused
// too: "d0," leaves start at 3, the length of the text, where substr gives an empty string instead
// of throwing. Repeated keys are kept as they are.
std::vector<std::string> SplitKeys(const std::string& text)
{
    std::vector<std::string> keys;
    if (text.empty()) return keys;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string key = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (key.empty()) throw application::UsageError("--fit-keys: '" + text + "' has an empty key");
        keys.push_back(key);
        if (comma == std::string::npos) return keys;
        start = comma + 1;
    }
}

namespace {

/// A number, or null (an empty cell) where it is not finite.
void AppendValue(std::string& out, double value, const NumberStyle& style, bool json)
{
    if (std::isfinite(value)) {
        AppendNumber(out, value, style);
    } else if (json) {
        out += "null";
    }
}

// In a table an absent value adds nothing, because the caller has already written the separator
// that opens the cell.
void AppendOptional(std::string& out, const std::optional<double>& value, const NumberStyle& style, bool json)
{
    if (value) {
        AppendValue(out, *value, style, json);
    } else if (json) {
        out += "null";
    }
}

// NaN stands in for an empty matrix, and AppendValue makes it null or an empty cell, so the loops
// over keys need no case for it.
double Correlation(const suite::fit::FitResult& fit, std::size_t i, std::size_t j)
{
    return fit.correlation.empty() ? std::nan("") : fit.correlation(i, j);
}

std::string JsonText(const std::vector<suite::fit::FittedKey>& keys, const suite::fit::FitResult& fit,
                     const std::vector<std::string>& warnings, const NumberStyle& style)
{
    std::string out = "{\"fit\": {";
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const suite::fit::FittedKey& key = keys[k];
        out += k == 0 ? "" : ", ";
        AppendJsonString(out, key.key);
        out += ": {\"value\": ";
        AppendValue(out, key.value, style, true);
        out += ", \"stderr\": ";
        AppendOptional(out, key.standardError, style, true);
        out += ", \"ci95\": ";
        if (key.interval95) {
            out += '[';
            AppendValue(out, (*key.interval95)[0], style, true);
            out += ", ";
            AppendValue(out, (*key.interval95)[1], style, true);
            out += ']';
        } else {
            out += "null";
        }
        out += '}';
    }
    out += "},\n\"correlation\": [";
    // Rows and columns follow the order of `keys`. The matrix carries no labels in JSON, so this
    // order has to stay the one used for "fit" above.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        out += i == 0 ? "[" : ", [";
        for (std::size_t j = 0; j < keys.size(); ++j) {
            if (j > 0) out += ", ";
            AppendValue(out, Correlation(fit, i, j), style, true);
        }
        out += ']';
    }
    out += "],\n\"rms\": ";
    AppendValue(out, fit.rms, style, true);
    out += ", \"max_residual\": ";
    AppendValue(out, fit.largestResidual, style, true);
    out += ", \"points\": " + std::to_string(fit.residuals.size());
    out += ", \"iterations\": " + std::to_string(fit.iterations);
    out += ",\n\"warnings\": [";
    for (std::size_t w = 0; w < warnings.size(); ++w) {
        if (w > 0) out += ", ";
        AppendJsonString(out, warnings[w]);
    }
    out += "]}\n";
    return out;
}

/// Three tables, a blank line between them: the keys, the figures, the correlation.
std::string TableText(const std::vector<suite::fit::FittedKey>& keys, const suite::fit::FitResult& fit,
                      TableFormat format, const NumberStyle& style)
{
    const char separator = format == TableFormat::Tsv ? '\t' : ',';
    std::string out = Table(format, {"key", "value", "stderr", "ci95_low", "ci95_high"}).Begin();
    for (const suite::fit::FittedKey& key : keys) {
        out += key.key;
        // Four cells follow the key whatever is missing, to match the header. A key with the value
        // 1.5 but no standard error or interval gives "d0,1.5,,,".
        for (const std::optional<double>& value :
             {std::optional<double>(key.value), key.standardError,
              key.interval95 ? std::optional<double>((*key.interval95)[0]) : std::nullopt,
              key.interval95 ? std::optional<double>((*key.interval95)[1]) : std::nullopt}) {
            out += separator;
            AppendOptional(out, value, style, false);
        }
        out += '\n';
    }
    out += '\n' + Table(format, {"figure", "value"}).Begin();
    const auto figure = [&](const char* name, double value) {
        out += name;
        out += separator;
        AppendValue(out, value, style, false);
        out += '\n';
    };
    figure("rms", fit.rms);
    figure("max_residual", fit.largestResidual);
    // The two counts bypass `figure`, which takes a double and would write them in the number
    // style; here they stay whole numbers.
    out += "points" + std::string(1, separator) + std::to_string(fit.residuals.size()) + '\n';
    out += "iterations" + std::string(1, separator) + std::to_string(fit.iterations) + '\n';
    // The header's first cell names the table and stands above the column of row keys.
    std::vector<std::string> columns = {"correlation"};
    for (const suite::fit::FittedKey& key : keys) columns.push_back(key.key);
    out += '\n' + Table(format, columns).Begin();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        out += keys[i].key;
        for (std::size_t j = 0; j < keys.size(); ++j) {
            out += separator;
            AppendValue(out, Correlation(fit, i, j), style, false);
        }
        out += '\n';
    }
    return out;
}

}  // namespace

std::string FitText(const std::vector<suite::fit::FittedKey>& keys, const suite::fit::FitResult& fit,
                    const std::vector<std::string>& warnings, TableFormat format, const NumberStyle& style)
{
    return format == TableFormat::Json ? JsonText(keys, fit, warnings, style) : TableText(keys, fit, format, style);
}

int WriteFitAnswer(const std::vector<suite::fit::FittedKey>& keys, const suite::fit::FitResult& fit,
                   const std::vector<std::string>& warnings, const std::string& option,
                   const application::ProgramDocument& document, const CommonOptions& common,
                   application::Parameters& parameters, OutputSink& sink)
{
    // Has to come before the document is written. The values go in as ShortestText gives them, not
    // in the output's number style, and the caller's `parameters` stay changed afterwards.
    for (const suite::fit::FittedKey& key : keys)
        parameters.Apply({key.key, std::nullopt, suite::ShortestText(key.value)}, option);
    // The result is ignored on purpose of order: the fit is written whether or not a document was
    // asked for, whereas a run without --fit stops after its document.
    WriteDocumentIfAsked(document, common, parameters);
    const TableFormat format = FormatOf(common);
    sink.Write(FitText(keys, fit, warnings, format, StyleOf(common)));
    sink.Finish();
    if (format != TableFormat::Json)
        for (const std::string& warning : warnings) Say("warning: " + warning);
    return int(kExitComputed);
}

}  // namespace cli
