// solventsuite freevol: mutual and self-diffusion coefficients over rows of
// T and ω1.
#include <memory>
#include <utility>

#include "calc_error.h"
#include "freevol/model/evaluation.h"
#include "freevol/model/freevol_document.h"
#include "freevol/model/freevol_row.h"
#include "named_rows.h"
#include "pair_command.h"
#include "pair_runner.h"
#include "exit_codes.h"
#include "freevol_fit.h"
#include "freevol/plot/diffusion_plot_view.h"
#include "number_text.h"
#include "plot_option.h"
#include "program_parameters.h"
#include "subcommand.h"

namespace cli {

namespace {

// The format given to Number for D1 in every style, and for D in every style but Window.
constexpr WindowText kCoefficient{WindowText::Kind::Exponent, 4, 2};

// Used both to declare the options and to open the rows, so the two go by the same names.
const PairInputs kInputs{"--t", "--omega1", "t", "omega1"};

// Closes the command's own help, after the exit codes. The quoted statuses are written out here,
// while the cells get theirs from EnglishStatus and WarningStatus, so a reworded status has to be
// changed here as well.
const char* const kStatusHelp =
    "\n\nStatus column (empty when the row was computed):\n"
    "  \"T is at or below -273 C: there is no absolute temperature\"\n"
    "      T + 273 is 0 or below\n"
    "  \"omega1 is 0 or below: there is no solvent\"\n"
    "      the window leaves such a row empty\n"
    "  \"omega1 is above 1\"\n"
    "      more than all of the solution\n"
    "  \"there is no free volume at this T and omega1\"\n"
    "      the hole free volume is 0 or below, where the theory does not hold\n"
    "  \"the solution is unstable here: 1 - 2*chi*phi1 is 0 or below\"\n"
    "      chi above 0.5 and the spinodal reached: D would be 0 or negative\n"
    "  \"division by zero\", \"floating-point overflow\", \"invalid floating-point operation\"\n"
    "      the arithmetic failed (D beyond the range of numbers, a parameter of 0)\n"
    "  \"warning: 50.00 C is above the range of toluene/polystyrene's chi (22 C)\"\n"
    "      computed, but T or phi2 lies outside what the chi of a pair of the property data\n"
    "      (found by its values) was measured over";

// The calculation RunPairs is given: one output row for a pair of T and omega1. The RowSet is
// prepared once by the caller and moved in, and WriteRow only reads it.
class Diffusions : public PairCalculation {
public:
    explicit Diffusions(freevol::RowSet set) : set_(std::move(set)) {}

    std::vector<std::string> Columns() const override { return {"T_C", "omega1", "D_cm2_s", "D1_cm2_s", "status"}; }

    // Returns true for a computed row, even one with a warning, and false for a row that has no
    // result. Either way five cells are written in the order of Columns(): two inputs, two
    // coefficients or two blanks, and the status. A change to the columns must be made in both
    // branches.
    bool WriteRow(const InputPair& pair, RowWriter& row) const override
    {
        row.Input(pair.first, pair.firstText);
        row.Input(pair.second, pair.secondText);
        const freevol::RowOutcome outcome = freevol::EvaluateRow(set_, {pair.first, pair.second});
        if (outcome.status != freevol::RowStatus::Computed) {
            row.Empty();
            row.Empty();
            row.Status(freevol::EnglishStatus(outcome));
            return false;
        }
        // Only a row with the status Computed gets this far, and its coefficients are then taken
        // to be set.
        const freevol::Diffusion& result = *outcome.coefficients;
        // In the Window style D is written as ResultText words it; the other styles format the
        // number itself.
        if (row.Style().kind == NumberStyle::Kind::Window) {
            row.Text(freevol::ResultText(result.D));
        } else {
            row.Number(result.D, kCoefficient);
        }
        row.Number(result.D1, kCoefficient);
        row.Status(application::WarningStatus(outcome.warning));
        return true;
    }

private:
    freevol::RowSet set_;
};

/// The chart of the document's own case: its T, its parameters and its rows
/// (a row with no positive result, or with a fault, is no marker).
freevol::DiffusionPlot OwnCasePlot(freevol::FreeVolumeParams set, const application::Parameters& p)
{
    // `set` is this function's own copy, so the T put in here does not reach the set the caller
    // uses for its rows.
    set.T = p.Number("t");
    // A fault here concerns the whole chart and ends the run, while a CalcError in the loop below
    // costs just that row's marker.
    try {
        freevol::DeriveXi(set);
    } catch (const suite::CalcError& e) {
        throw application::ResultError(suite::EnglishMessage(e));
    }
    std::vector<suite::PlotPoint> rows;
    // The schema says how many omega1 cells a document has, and each is then read by its index.
    // The key must exist in the schema, since the result of FindKey is used directly.
    const int fractions = suite::document::FindKey(freevol::DocumentSchema(), "omega1")->cells;
    for (int r = 0; r < fractions; ++r) {
        const std::string text = p.Text("omega1", r);
        try {
            const double D = freevol::RowResult(set, text);
            // The comparison is false for NaN as well, so such a row gets no marker either.
            if (D > 0.0) rows.push_back({suite::TextToFloat(text), D});
        } catch (const suite::CalcError&) {
        }
    }
    return freevol::MakeDiffusionPlot(set, rows);
}

}  // namespace

RunSubcommand AddFreevol(CLI::App& app)
{
    CLI::App* command = app.add_subcommand(
        "freevol", "Free-volume mutual diffusion coefficient D and self-diffusion coefficient D1, per row of T and omega1");
    // The options are held by shared pointers because parsing fills them after this function has
    // returned; the lambda below keeps them alive and reads them when the command runs.
    auto options = std::make_shared<PairOptions>();
    auto plot = std::make_shared<PlotOptions>();
    AddPairOptions(*command, *options, kInputs, "CSV of T (degrees C) and omega1 per row", "m2j=200");
    command->footer(std::string(kExitCodeHelp) + kStatusHelp);
    auto pair = std::make_shared<std::string>();
    command
        ->add_option("--pair", *pair,
                     "Every free-volume parameter, M1 and the densities of a solvent-polymer pair from the property "
                     "data (solventsuite data lists them), before any --set, and its name in --write-document's "
                     "file; refused, with the keys listed, while a value the data lack is not given (--set, "
                     "--document)")
        ->type_name("SOLVENT/POLYMER");
    AddPlotOptions(*command, *plot,
                   "the chart of the document's own case: D and D1 against omega1 at its T, with its rows; with "
                   "--fit, the data against the fit with its 95 % band at each temperature");
    auto fit = std::make_shared<FreevolFitOptions>();
    AddFreevolFitOptions(*command, *fit);
    // The run takes the first path that applies: a fit, then a document to write, then the rows.
    // The parameters are read before that choice, so a bad name or --set is refused on all three.
    return [command, options, plot, pair, fit]() {
        const application::ProgramDocument document = application::FreevolDocument();
        const application::Parameters parameters = ReadNamedParameters("freevol", document, options->common, {{"pair", *pair}});
        // A file name for --fit is what selects the fit. Options that would supply rows are then
        // refused, not silently ignored.
        if (!fit->data.empty()) {
            if (!options->data.empty() || !options->firstRange.empty() || !options->secondRange.empty())
                throw application::UsageError("--fit reads its rows from its own file: DATA, --t and --omega1 do not go with it");
            return RunFreevolFit(*fit, options->common, *plot, document, parameters);
        }
        // Reached only without --fit, where these two options would have no effect.
        if (fit->predictionBand || !fit->keys.empty())
            throw application::UsageError("--fit-keys and --prediction-band go with --fit");
        // A written document is the whole answer here: neither a chart nor rows follow.
        if (WriteDocumentIfAsked(document, options->common, parameters)) return int(kExitComputed);
        freevol::FreeVolumeParams set = application::FreevolParameters(parameters);
        // Drawn before the rows are opened, so a fault in the chart ends the run with no row
        // written.
        if (!plot->path.empty()) WritePlot<freevol::DiffusionPlotTraits>(*plot, OwnCasePlot(set, parameters));
        const std::unique_ptr<PairSource> rows = OpenPairs(*command, *options, kInputs, parameters);
        // Made after OpenPairs, so that a fault in opening the rows comes up before there is a
        // sink for the output.
        OutputSink sink(options->common.output);
        // Unreadable property data give a null pointer here instead of an error, so a run that
        // named no pair is not stopped by them at this point.
        return RunPairs(*rows, Diffusions(freevol::PrepareRowSet(set, CommandLineDataIfAny())), FormatOf(options->common),
                        StyleOf(options->common), sink);
    };
}

}  // namespace cli
