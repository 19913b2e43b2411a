// solventsuite phimix: fractions of a solution over rows of c1 and c2.
#include <memory>

#include "pair_command.h"
#include "pair_runner.h"
#include "program_parameters.h"
#include "exit_codes.h"
#include "subcommand.h"

namespace cli {

namespace {

constexpr WindowText kShown{WindowText::Kind::Fixed, 6, 4};

const PairInputs kInputs{"--c1", "--c2", "c1", "c2"};

const char* const kStatusHelp =
    "\n\nStatus column (empty when the row was computed):\n"
    "  \"a concentration is negative\"\n"
    "      c1 or c2 below 0\n"
    "  \"c1/rho1 + c2/rho2 is above 1: the solvents take more than the solution's volume\"\n"
    "      the polymer's concentration would be negative\n"
    "  \"a fraction falls outside 0 to 1\"\n"
    "      any other fraction outside 0 to 1 (a density of 0 or below, say)\n"
    "  \"division by zero\", \"invalid floating-point operation\", \"floating-point overflow\"\n"
    "      the arithmetic failed (a density of 0)";

// Holds the densities fixed for the whole run and evaluates one pair at a time. WriteRow reads
// densities_ and changes no member, which is what lets rows be computed on two threads.
class Fractions : public PairCalculation {
public:
    explicit Fractions(phimix::Densities densities) : densities_(densities) {}

    // The order here is a contract with WriteRow, which writes its cells by position: two inputs,
    // seven results, one status.
    std::vector<std::string> Columns() const override
    {
        return {"c1_g_cm3", "c2_g_cm3", "cp_g_cm3", "w1", "w2", "wp", "phi1", "phi2", "phip", "status"};
    }

    bool WriteRow(const InputPair& pair, RowWriter& row) const override
    {
        // Inputs are written before the evaluation, so a row without a result still shows what it
        // was given.
        row.Input(pair.first, pair.firstText);
        row.Input(pair.second, pair.secondText);
        const phimix::RowOutcome outcome = phimix::EvaluateRow(densities_, {pair.first, pair.second});
        if (outcome.status != phimix::RowStatus::Computed) {
            // Seven empty cells stand in for cp to phip, which keeps the status in the tenth
            // column.
            for (int i = 0; i < 7; ++i) row.Empty();
            row.Status(phimix::EnglishStatus(outcome));
            return false;
        }
        const phimix::MixtureFractions& f = outcome.fractions;
        // Same order as the names in Columns; a fraction added to one must be added to the other,
        // and to the count of empty cells above.
        for (const double value : {f.cp, f.w1, f.w2, f.wp, f.phi1, f.phi2, f.phip}) row.Number(value, kShown);
        row.Status("");
        return true;
    }

private:
    phimix::Densities densities_;
};

}  // namespace

RunSubcommand AddPhimix(CLI::App& app)
{
    CLI::App* command = app.add_subcommand(
        "phimix", "Polymer concentration, weight and volume fractions of a solution, per row of c1 and c2");
    // The parser fills these fields after this function has returned, and the returned closure
    // reads them later, so the closure shares their ownership.
    auto options = std::make_shared<PairOptions>();
    AddPairOptions(*command, *options, kInputs, "CSV of c1 and c2 (g/cm3 of solution) per row", "rho1=0.86");
    command->footer(std::string(kExitCodeHelp) + kStatusHelp);
    AddShortcut(*command, options->common, "--rho1", "rho1", "Density of solvent 1 [g/cm3]");
    AddShortcut(*command, options->common, "--rho2", "rho2", "Density of solvent 2 [g/cm3]");
    AddShortcut(*command, options->common, "--rho-p", "rho_p", "Density of the polymer [g/cm3]");
    return [command, options]() {
        const application::ProgramDocument document = application::PhimixDocument();
        const application::Parameters parameters = ReadParameters(document, options->common);
        // Asking for the document ends the run before densities are converted or rows opened.
        if (WriteDocumentIfAsked(document, options->common, parameters)) return int(kExitComputed);
        const phimix::Densities densities = application::PhimixParameters(parameters);
        // Rows are opened before the sink is constructed, so an input that cannot be opened ends
        // the run first.
        const std::unique_ptr<PairSource> rows = OpenPairs(*command, *options, kInputs, parameters);
        OutputSink sink(options->common.output);
        return RunPairs(*rows, Fractions(densities), FormatOf(options->common), StyleOf(options->common), sink);
    };
}

}  // namespace cli
