// solventsuite transfit: the shifted-polynomial fit of ln D over ω, on any
// number of rows from 11 up, or on the document's own data set.
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "calc_error.h"
#include "command_options.h"
#include "transfit/model/evaluation.h"
#include "exit_codes.h"
#include "fit_plot.h"
#include "fit_statistics.h"
#include "pair_source.h"
#include "plot_option.h"
#include "regression.h"
#include "transfit/plot/fit_plot_view.h"
#include "results_file.h"
#include "subcommand.h"
#include "transfit_filmdry.h"

namespace cli {

namespace {

// Serves the fit's coefficients and also the values of the statistics table.
constexpr WindowText kCoefficientText{WindowText::Kind::Exponent, 6, 2};
constexpr WindowText kOmegaText{WindowText::Kind::Fixed, 5, 3};
constexpr WindowText kDiffusionText{WindowText::Kind::Exponent, 5, 2};
constexpr WindowText kDeviationText{WindowText::Kind::Fixed, 5, 2};
// Index k stands for F(k + 5). The same array names the JSON fields, the rows of the coefficient
// table and the standard_error_ figures, so its order must follow transfit::Coefficients.
const char* const kCoefficientNames[transfit::kCoefficients] = {"F5", "F6", "F7", "F8", "F9", "F10", "F11"};

const char* const kFitHelp =
    "\n\nWhen the fit has no result (exit 3), one line says why:\n"
    "  \"DATA:LINE:1: no fit for this row: division by zero (omega equals omega_g, ...)\"\n"
    "      one row stops the fit: its line and the reason\n"
    "  \"DATA:LINE:1: no recalculated D for this row: ...\"\n"
    "      the same for the recalculation (D of exactly 1, say)\n"
    "  \"no fit: This case can not be solved!\"\n"
    "      the normal equations are singular (every omega the same)\n"
    "  \"no fit: Dconst is 0 or below, so ln Dconst has no value\"\n"
    "\nWith --stats, a figure that is not finite (the condition number of a singular design) is\n"
    "empty, null in JSON, and its status says so.";

// Filled by the parser and read by the closure that AddTransfit returns. An empty text means that
// the option was not given.
struct TransfitOptions {
    CommonOptions common;
    std::string data;
    int dataSet = 1;
    // Kept as text so that an absent option can be told from a value; the text is applied over the
    // document's key and converted with the other parameters.
    std::string dConst;
    std::string omegaG;
    bool rows = false;
    bool stats = false;
    std::string report;
    std::string filmdryDocument;
    PlotOptions plot;
};

/// The input line of each row, kept as the rows where the step from row to
/// line changes (a header, an empty line, a quoted line end): a few entries
/// however many rows there are.
class RowLines {
public:
    void Add(std::uint64_t row, std::uint64_t line)
    {
        if (steps_.empty() || line - row != steps_.back().second) steps_.emplace_back(row, line - row);
    }
    std::uint64_t LineOf(std::uint64_t row) const
    {
        const auto after = std::upper_bound(steps_.begin(), steps_.end(), std::make_pair(row, ~std::uint64_t{0}));
        return row + std::prev(after)->second;
    }

private:
    // Sorted by row because rows are added in ascending order, which the binary search in LineOf
    // depends on.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> steps_;  // first row, line - row
};

/// A fitted data set: its rows and results, row r at index r.
struct FittedSet {
    std::string name;  ///< DATA's name, or the document's data set
    // Parallel lists that are filled in stages: omega and d come first, dCalc and lnDeviation from
    // the fit, and dDeviation last, from AddDDeviations.
    std::vector<double> omega, d, dCalc, lnDeviation, dDeviation;
    double dConst = 0, omegaG = 0;
    transfit::Coefficients coefficients{};
    RowLines lines;  ///< of DATA's rows; empty for the document's own case
};

/// Reads every row of DATA, checked as the window checks its rows.
void ReadRows(const std::string& path, FittedSet& set)
{
    CsvPairSource source(OpenInput(path), InputDisplayName(path));
    InputPair pair;
    while (source.Next(pair)) {
        // The message points at the first cell when omega is negative and at the second cell for
        // any other refusal.
        if (!transfit::IsMeasurableRow(pair.first, pair.second))
            throw application::InputError(source.PlaceOfCell(pair.first < 0.0 ? 0 : 1, transfit::kRowOutOfRange));
        // Must come before the push_back, while the size of omega is still this row's index.
        set.lines.Add(set.omega.size(), source.Line());
        set.omega.push_back(pair.first);
        set.d.push_back(pair.second);
    }
    // The number of rows is known only at the end of the stream, so the minimum is checked after
    // the loop.
    if (set.omega.size() < static_cast<std::size_t>(transfit::kMinimumRows))
        throw application::InputError(source.DisplayName() + ": " + transfit::kCountTooSmall);
}

/// Row r's fault as "DATA:LINE:1: <what>: <the fault> (<its cause>)".
std::string RowFault(const FittedSet& set, std::size_t r, const std::string& what, const suite::CalcError& e)
{
    std::string reason = suite::EnglishMessage(e);
    // The hint comes from the row's own values, not from the kind of error. Exact comparison is
    // meant: x is 0 just when omega and omega_g are the same number, and ln D is 0 at D = 1.
    if (set.omega[r] == set.omegaG) {
        reason += " (omega equals omega_g, so x = omega - omega_g is 0)";
    } else if (set.d[r] == 1.0) {
        reason += " (D is 1, so ln D, the divisor of the deviation of ln D, is 0)";
    }
    return set.name + ":" + std::to_string(set.lines.LineOf(r)) + ":1: " + what + ": " + reason;
}

/// Fits and recalculates; an unsolvable fit or a fault has no result. A
/// fault that one row causes names that row's line.
void Fit(FittedSet& set, double dConst, double omegaG)
{
    // Both values are stored before anything can throw, because RowFault compares the row's omega
    // with set.omegaG.
    set.dConst = dConst;
    set.omegaG = omegaG;
    std::optional<transfit::Coefficients> f;
    try {
        // The fit takes all rows at once, so an error from it does not say which row caused it.
        // The handler finds out by checking the rows one by one with the same Dconst and omega_g.
        f = transfit::FitShiftedPolynomial(set.omega, set.d, dConst, omegaG);
    } catch (const suite::CalcError& e) {
        // Tested ahead of the row search, so that a Dconst shared by all rows is not blamed on one
        // of them. The negated comparison also catches a NaN.
        if (!(dConst > 0.0)) throw application::ResultError("no fit: Dconst is 0 or below, so ln Dconst has no value");
        // Stops at the first row that fails, in input order, so the message names one line even if
        // several rows are at fault.
        for (std::size_t r = 0; r < set.omega.size(); ++r) {
            try {
                transfit::CheckFitRow(set.omega[r], set.d[r], dConst, omegaG);
            } catch (const suite::CalcError& rowError) {
                throw application::ResultError(RowFault(set, r, "no fit for this row", rowError));
            }
        }
        throw application::ResultError("no fit: " + suite::EnglishMessage(e));  // the sums, not one row
    }
    // No exception but also no coefficients: the equations had no solution, which is told apart
    // from an arithmetic fault.
    if (!f) throw application::ResultError(std::string("no fit: ") + transfit::kNotSolvable);
    set.coefficients = *f;
    set.dCalc.resize(set.omega.size());
    set.lnDeviation.resize(set.omega.size());
    // A second pass over the rows with the finished coefficients. A row can pass the fit and still
    // fail here, for instance with D of exactly 1, where the deviation is divided by ln D = 0.
    for (std::size_t r = 0; r < set.omega.size(); ++r) {
        try {
            const transfit::RecalculatedRow row =
                transfit::RecalculateRow(set.omega[r], set.d[r], dConst, omegaG, set.coefficients);
            set.dCalc[r] = row.dCalc;
            set.lnDeviation[r] = row.lnDeviation;
        } catch (const suite::CalcError& e) {
            throw application::ResultError(RowFault(set, r, "no recalculated D for this row", e));
        }
    }
}

/// Each row's deviation of D itself from Dcalc.
void AddDDeviations(FittedSet& set)
{
    // Needs dCalc, so it runs after Fit or EvaluateOwnCase. This deviation is relative to Dcalc,
    // while lnDeviation is relative to ln D, so the two percentages of one row are not comparable.
    set.dDeviation.resize(set.omega.size());
    for (std::size_t r = 0; r < set.omega.size(); ++r) {
        try {
            set.dDeviation[r] = transfit::DDeviation(set.d[r], set.dCalc[r]);
        } catch (const suite::CalcError& e) {
            throw application::ResultError(RowFault(set, r, "no deviation of D for this row", e));
        }
    }
}

/// The document's own data set, evaluated exactly as the window's OK does.
void EvaluateOwnCase(const application::Parameters& parameters, int dataSet, FittedSet& set)
{
    // Data set 2 gives "set2.", the start of its dconst, omega_g and d keys; count and omega have
    // no prefix and are shared by both sets.
    const std::string prefix = "set" + std::to_string(dataSet) + ".";
    transfit::EvaluationTexts texts;
    texts.count = parameters.Text("count");
    // Copies the whole grid whatever count says; the evaluation receives count as text along with
    // the rows and reports how many it used in result.Count.
    for (int r = 0; r < transfit::kGridRows; ++r) {
        texts.omega[r] = parameters.Text("omega", r);
        texts.dValue[r] = parameters.Text(prefix + "d", r);
    }
    texts.dConst = parameters.Text(prefix + "dconst");
    texts.omegaG = parameters.Text(prefix + "omega_g");
    transfit::EvaluationState state;
    transfit::DataSetResult result;
    std::string message;
    try {
        // Failure has two forms: a CalcError for arithmetic or conversion, and a returned message
        // for a refusal. Both are sorted below into ResultError, for a fit without a result, and
        // InputError, for values that cannot be used.
        message = transfit::EvaluateSet(dataSet, texts, state, result);
    } catch (const suite::CalcError& e) {
        if (e.kind() != suite::ErrorKind::Conversion) throw application::ResultError("no fit: " + suite::EnglishMessage(e));
        // Dconst or ωg is no number: reported at its source.
        parameters.Number(prefix + "dconst");
        parameters.Number(prefix + "omega_g");
        // Reached when both keys read as numbers after all, so the conversion error is passed on
        // in its general form.
        throw application::InputError(suite::EnglishMessage(e));
    }
    // A singular fit is a missing result, not bad input, so this one message is taken out before
    // the others are reported against the document.
    if (message == transfit::kNotSolvable) throw application::ResultError("no fit: " + message);
    if (!message.empty()) throw application::InputError(parameters.Source() + ": " + message);
    // The result's arrays have a fixed size, and only their first Count entries belong to this
    // case.
    const std::size_t n = result.Count;
    set.omega.assign(result.Omega.begin(), result.Omega.begin() + n);
    set.d.assign(result.DMeasured.begin(), result.DMeasured.begin() + n);
    set.dCalc.assign(result.DCalc.begin(), result.DCalc.begin() + n);
    set.lnDeviation.assign(result.Deviation.begin(), result.Deviation.begin() + n);
    set.coefficients = result.Coefficients;
    // Data sets are numbered from 1 and state.results from 0. The values are taken from the
    // evaluation, which converted them from the texts.
    set.dConst = state.results[dataSet - 1].dConst;
    set.omegaG = state.results[dataSet - 1].omegaG;
    set.name = "Data set " + std::to_string(dataSet);
}

/// The window's results file, of 40 rows at most as the window's record.
void WriteReport(const FittedSet& set, const std::string& path)
{
    transfit::DataSetResult result;
    // The caller must keep the set within the record's 40 rows: the count is narrowed to 8 bits,
    // and the copies below write into fixed arrays without checking. AddTransfit refuses --report
    // for a longer DATA before it fits.
    result.Count = static_cast<std::uint8_t>(set.omega.size());
    const std::size_t rows = set.omega.size();
    std::copy_n(set.omega.begin(), rows, result.Omega.begin());
    std::copy_n(set.d.begin(), rows, result.DMeasured.begin());
    std::copy_n(set.dCalc.begin(), rows, result.DCalc.begin());
    std::copy_n(set.lnDeviation.begin(), rows, result.Deviation.begin());
    result.Coefficients = set.coefficients;
    const transfit::ReportOutcome outcome = transfit::WriteResultsFile(result, path);
    // The writer reports failure through its outcome instead of throwing, so it is turned into an
    // exception here to end the run.
    if (outcome.kind != transfit::ReportOutcome::Kind::Written) throw application::InputError(path + ": " + outcome.englishMessage);
}

void WriteRowTable(const FittedSet& set, const Table& table, const NumberStyle& style, OutputSink& sink)
{
    std::string text;
    for (std::size_t r = 0; r < set.omega.size(); ++r) {
        RowWriter row(table, style, text, r);
        row.Number(set.omega[r], kOmegaText);
        row.Number(set.d[r], kDiffusionText);
        row.Number(set.dCalc[r], kDiffusionText);
        row.Number(set.lnDeviation[r], kDeviationText);
        row.Number(set.dDeviation[r], kDeviationText);
        // This table has no status column, so the row is closed by hand; AppendStatistics ends its
        // rows with Status and adds nothing after it.
        if (table.Format() == TableFormat::Json) {
            text += '}';
        } else {
            text += '\n';
        }
        // Text goes out whenever it passes 262144 characters, so the buffer stays near that size
        // however many rows there are. What remains is written after the loop.
        if (text.size() > 256 * 1024) {
            sink.Write(text);
            text.clear();
        }
    }
    sink.Write(text);
}

/// The fit's quality figures, one row each: R² of ln D, the deviations of D
/// and of ln D,
/// each coefficient's standard error, the condition number and the
/// difference from QR; empty cells where a figure does not exist, and a
/// status where it is not finite (the condition number of a singular X).
void AppendStatistics(const transfit::FitStatistics& stats, const Table& table, const NumberStyle& style,
                      std::string& text)
{
    // The order of this list is the order of the output. Five figures, seven standard errors and
    // two closing figures make 14 rows.
    std::vector<std::pair<std::string, std::optional<double>>> figures = {
        {"r_squared_ln_d", stats.rSquaredLnD},
        {"rms_d_deviation_percent", stats.rmsDDeviation},
        {"largest_d_deviation_percent", stats.largestDDeviation},
        {"rms_ln_deviation_percent", stats.rmsLnDeviation},
        {"largest_ln_deviation_percent", stats.largestLnDeviation},
    };
    for (int k = 0; k < transfit::kCoefficients; ++k) {
        std::optional<double> error;
        // The standard errors exist together or not at all. When they are missing, their seven
        // rows still appear with empty values, so the table keeps its shape.
        if (stats.standardErrors) error = (*stats.standardErrors)[k];
        figures.push_back({std::string("standard_error_") + kCoefficientNames[k], error});
    }
    figures.push_back({"condition_number", stats.conditionNumber});
    figures.push_back({"normal_equations_vs_qr", stats.solutionDifference});
    std::uint64_t index = 0;
    for (const auto& [name, value] : figures) {
        RowWriter row(table, style, text, index++);
        row.Text(name);
        if (value) {
            row.Number(*value, kCoefficientText);
        } else {
            row.Empty();
        }
        row.Status("");
    }
}

/// The fit's quality figures; a fault in them leaves the result empty.
transfit::FitStatistics Statistics(const FittedSet& set)
{
    // Called before WriteResults, so a fault here ends the run with no table written, although a
    // report, filmdry document or plot that was asked for is already on disk.
    try {
        return transfit::ComputeFitStatistics(set.omega, set.d, set.dConst, set.omegaG, set.coefficients);
    } catch (const suite::CalcError& e) {
        throw application::ResultError("no statistics: " + suite::EnglishMessage(e));
    }
}

void WriteResults(const FittedSet& set, const std::optional<transfit::FitStatistics>& stats,
                  const TransfitOptions& options, OutputSink& sink)
{
    const TableFormat format = FormatOf(options.common);
    const NumberStyle style = StyleOf(options.common);
    const Table statsTable(format, {"figure", "value", "status"});
    const Table rowTable(format, {"omega", "D_cm2_s", "Dcalc_cm2_s", "ln_deviation_percent", "d_deviation_percent"});
    std::string text;
    // JSON output is a single object: coefficients always, then statistics and rows if asked for,
    // each part bringing its own leading comma. The other formats write separate tables with an
    // empty line between them.
    if (format == TableFormat::Json) {
        // The two pointers are taken as a range, so the seven names become the columns and the
        // coefficients form one object.
        const Table coefficients(format, {kCoefficientNames, kCoefficientNames + transfit::kCoefficients});
        text += "{\"coefficients\": ";
        RowWriter row(coefficients, style, text, 0);
        for (const double f : set.coefficients) row.Number(f, kCoefficientText);
        text += '}';
        if (stats) {
            text += ",\n\"statistics\": [\n";
            AppendStatistics(*stats, statsTable, style, text);
            text += "\n]";
        }
        if (options.rows) {
            text += ",\n\"rows\": [\n";
            // WriteRowTable fills its own buffer and writes straight to the sink, so the text
            // gathered so far must go out first or the rows would land ahead of it.
            sink.Write(text);
            text.clear();
            WriteRowTable(set, rowTable, style, sink);
            text += set.omega.empty() ? "]" : "\n]";
        }
        text += "}\n";
        sink.Write(text);
        return;
    }
    const Table coefficients(format, {"coefficient", "value"});
    text = coefficients.Begin();
    for (int k = 0; k < transfit::kCoefficients; ++k) {
        RowWriter row(coefficients, style, text, static_cast<std::uint64_t>(k));
        row.Text(kCoefficientNames[k]);
        row.Number(set.coefficients[k], kCoefficientText);
        text += '\n';
    }
    if (stats) {
        text += "\n" + statsTable.Begin();
        AppendStatistics(*stats, statsTable, style, text);
    }
    // The heading joins the pending text and is written with it, before WriteRowTable sends the
    // first row.
    if (options.rows) text += "\n" + rowTable.Begin();
    sink.Write(text);
    if (options.rows) WriteRowTable(set, rowTable, style, sink);
}

}  // namespace

RunSubcommand AddTransfit(CLI::App& app)
{
    CLI::App* command = app.add_subcommand(
        "transfit", "Fits ln D = ln Dconst + sum Fi (omega - omega_g)^(i-3), i = 5...11, to rows of omega and D");
    // Parsing writes into this struct after the function has returned, so the closure holds a
    // share of it to keep it alive.
    auto options = std::make_shared<TransfitOptions>();
    command->add_option("DATA", options->data, "CSV of omega and D (cm2/s) per row, 11 rows or more; - reads standard input")
        ->type_name("");
    command->add_option("--dconst", options->dConst, "Dconst [cm2/s] (the document key setN.dconst)")->type_name("VALUE");
    command->add_option("--omega-g", options->omegaG, "omega_g [-] (the document key setN.omega_g)")->type_name("VALUE");
    // The check limits the value to 1 or 2, which the code relies on when it builds the key prefix
    // and indexes the results by dataSet - 1.
    command->add_option("--data-set", options->dataSet, "Dconst, omega_g (and the document's D column) of set 1 or 2")
        ->type_name("1|2")
        ->check(CLI::IsMember({1, 2}));
    command->add_flag("--rows", options->rows,
                      "Adds the row table: omega, D, Dcalc, the deviation of ln D, (ln D - ln Dcalc)/ln D, as the "
                      "window and the report show it, and the deviation of D itself, (D - Dcalc)/Dcalc, in percent");
    command->add_option("--report", options->report, "Writes the window's results file to OUT")->type_name("OUT");
    command->add_option("--write-filmdry", options->filmdryDocument,
                        "Writes a filmdry document to FILE with the fit's D (d_model = \"transfit\", isothermal, "
                        "dconst, omega_g, f5...f11, omega_min and omega_max of its omega), else the worked example")
        ->type_name("FILE");
    command->add_flag("--stats", options->stats,
                      "Adds the fit's quality: R2 of ln D, RMS and largest deviation of D and of ln D, standard "
                      "errors of F5...F11, "
                      "the condition number and the difference from a QR solution; a warning goes to standard error");
    AddPlotOptions(*command, options->plot,
                   "the fit: D against omega with the fitted curve, and the deviations of D and of ln D");
    AddCommonOptions(*command, options->common, "set1.dconst=7.99E-7");
    command->footer(std::string(kExitCodeHelp) + kFitHelp);
    // Order matters throughout: settle the parameters, get a fitted set, add the deviations, write
    // the side files, then the table. Each step may throw, and the steps after it are then not
    // run.
    return [options]() {
        const application::ProgramDocument document = application::TransfitDocument();
        application::Parameters parameters = ReadParameters(document, options->common);
        const std::string prefix = "set" + std::to_string(options->dataSet) + ".";
        // Options override the document's values. They are applied before WriteDocumentIfAsked, so
        // that call sees them too.
        if (!options->dConst.empty()) parameters.Apply({prefix + "dconst", std::nullopt, options->dConst}, "--dconst");
        if (!options->omegaG.empty()) parameters.Apply({prefix + "omega_g", std::nullopt, options->omegaG}, "--omega-g");
        if (WriteDocumentIfAsked(document, options->common, parameters)) return int(kExitComputed);

        FittedSet set;
        // Without DATA the document's own case is evaluated from its texts; with DATA only dconst
        // and omega_g come from the document, and the rows come from the input.
        if (options->data.empty()) {
            EvaluateOwnCase(parameters, options->dataSet, set);
        } else {
            // Both numbers are read before DATA is opened, so a bad value is reported without
            // reading any input.
            const double dConst = parameters.Number(prefix + "dconst");
            const double omegaG = parameters.Number(prefix + "omega_g");
            ReadRows(options->data, set);
            set.name = InputDisplayName(options->data);
            // The row count is known only after reading; testing it here avoids a fit whose report
            // could not be written.
            if (!options->report.empty() && set.omega.size() > static_cast<std::size_t>(transfit::kGridRows))
                throw application::UsageError("--report: the window's report holds at most 40 rows, and " + set.name + " has " +
                                 std::to_string(set.omega.size()));
            Fit(set, dConst, omegaG);
        }
        // Runs after either branch and whether or not --rows is given, so a fault in a deviation
        // always ends the run.
        AddDDeviations(set);
        // Constructed only once the calculation has succeeded, so a failed fit ends the run before
        // there is a sink.
        OutputSink sink(options->common.output);
        // Side files come before the table, so if one of them cannot be written, the run ends
        // without table output.
        if (!options->report.empty()) WriteReport(set, options->report);
        if (!options->filmdryDocument.empty())
            WriteFilmdryDocument(options->filmdryDocument, {set.dConst, set.omegaG, set.coefficients, set.omega});
        if (!options->plot.path.empty())
            WritePlot<transfit::FitPlotTraits>(
                options->plot, transfit::MakeFitPlot(set.name, set.omega, set.d, set.dConst, set.omegaG, set.coefficients));
        std::optional<transfit::FitStatistics> stats;
        if (options->stats) stats = Statistics(set);
        WriteResults(set, stats, *options, sink);
        sink.Finish();
        // The warning is words, not data: it goes beside the table.
        if (stats && !stats->Warning().empty()) Say(stats->Warning());
        // The cast gives this return the same type as the earlier one, as a lambda without a
        // declared return type requires.
        return int(kExitComputed);
    };
}

}  // namespace cli
