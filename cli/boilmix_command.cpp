// solventsuite boilmix: bubble temperatures over rows of φ1 and φ2.
#include <array>
#include <memory>

#include "bubble_row.h"
#include "named_rows.h"
#include "named_solvents.h"
#include "output.h"
#include "pair_command.h"
#include "pair_runner.h"
#include "boilmix/plot/bubble_plot_view.h"
#include "exit_codes.h"
#include "plot_option.h"
#include "program_parameters.h"
#include "subcommand.h"

namespace cli {

namespace {

// The pairs 6 and 4, 6 and 2, 6 and 1 are those the window's ShowResult hands to FormatFixed for
// the same results. A change on one side needs the same change on the other, or the window format
// no longer matches the window.
constexpr WindowText kFraction{WindowText::Kind::Fixed, 6, 4};
constexpr WindowText kTemperature{WindowText::Kind::Fixed, 6, 2};
constexpr WindowText kPressure{WindowText::Kind::Fixed, 6, 1};

const PairInputs kInputs{"--phi1", "--phi2", "phi1", "phi2"};

// The quoted texts repeat messages that WriteRow puts in the status column, so a reworded fault
// has to be changed here too.
const char* const kStatusHelp =
    "\n\nStatus column (empty when the row was computed):\n"
    "  \"a volume fraction is negative\"\n"
    "      phi1 or phi2 below 0\n"
    "  \"phi1 + phi2 is above 1: phi3 would be negative\"\n"
    "      more solvent than solution\n"
    "  \"No bubble temperature found: ...\"\n"
    "      the total pressure never crosses 760 mmHg, or the search did not converge\n"
    "  \"division by zero\", \"floating-point overflow\", \"invalid floating-point operation\"\n"
    "      the arithmetic failed (a density or molar mass of 0, a huge chi)";

// Computes one table row from one pair of fractions, with the other parameters fixed at
// construction. Whatever the outcome, WriteRow fills seven cells in the order of Columns(): two
// inputs, four numbers or empty cells, and the status.
class BubbleTemperatures : public PairCalculation {
public:
    explicit BubbleTemperatures(const boilmix::RowParameters& parameters) : parameters_(parameters) {}

    std::vector<std::string> Columns() const override
    {
        return {"phi1", "phi2", "phi3", "T_C", "p1_mmHg", "p2_mmHg", "status"};
    }

    // Returns true only for a solved row. A fault is reported in the row's status cell and by the
    // result false.
    bool WriteRow(const InputPair& pair, RowWriter& row) const override
    {
        row.Input(pair.first, pair.firstText);
        row.Input(pair.second, pair.secondText);
        const boilmix::RowOutcome outcome = boilmix::EvaluateRow(parameters_, pair.first, pair.second);
        // Without a polymer fraction, phi3, T_C and both pressures stay empty: 2 inputs + 4 empty
        // cells + 1 status = 7.
        if (!outcome.HasPolymerFraction()) return Fault(row, 4, boilmix::EnglishFault(outcome));
        // φ3 is shown before the search, as the window shows it.
        row.Number(outcome.state.phi3, kFraction);
        // phi3 is already written at this point, so only three cells are left to skip before the
        // status.
        if (outcome.kind != boilmix::RowKind::Solved) return Fault(row, 3, boilmix::EnglishFault(outcome));
        row.Number(outcome.state.T, kTemperature);
        row.Number(outcome.state.p1, kPressure);
        row.Number(outcome.state.p2, kPressure);
        // A solved row can carry a warning in its status, so the return value, not the status
        // text, separates success from failure.
        row.Status(application::WarningStatus(outcome.warning));
        return true;
    }

private:
    // emptyCells must be the number of columns between the last cell written and the status, or
    // the message lands in the wrong column. The constant result lets WriteRow return the call
    // directly.
    static bool Fault(RowWriter& row, int emptyCells, const std::string& message)
    {
        for (int i = 0; i < emptyCells; ++i) row.Empty();
        row.Status(message);
        return false;
    }

    boilmix::RowParameters parameters_;
};

}  // namespace

// Registers the options and returns the function that runs the command after parsing. CLI11 writes
// through references when it parses, after this function has returned, so the option objects are
// shared pointers that the returned lambda keeps alive.
RunSubcommand AddBoilmix(CLI::App& app)
{
    CLI::App* command = app.add_subcommand(
        "boilmix", "Bubble temperature at 760 mmHg of two solvents in a polymer, per row of phi1 and phi2");
    auto options = std::make_shared<PairOptions>();
    auto plot = std::make_shared<PlotOptions>();
    AddPairOptions(*command, *options, kInputs, "CSV of phi1 and phi2 per row", "antoine_a1=8.08097");
    // A CLI11 footer replaces an earlier one instead of adding to it, so the exit codes and the
    // status texts are joined in one string.
    command->footer(std::string(kExitCodeHelp) + kStatusHelp);
    auto solvents = std::make_shared<std::array<std::string, 2>>();
    for (int number = 1; number <= 2; ++number) {
        command
            ->add_option("--solvent" + std::to_string(number), (*solvents)[number - 1],
                         "Solvent " + std::to_string(number) +
                             "'s Antoine constants, M and rho from the property data (solventsuite data lists "
                             "them), before any --set, and its name in --write-document's file; refused unless " +
                             (number == 1 ? "chi13" : "chi23") +
                             " and chi12, which the data do not give, are given (--set, --document)")
            ->type_name("NAME");
    }
    // The default has to be in the string before capture_default_str copies it into the help.
    auto activity = std::make_shared<std::string>("boilmix");
    command
        ->add_option("--activity", *activity,
                     "How solvent 2's activity takes chi12: boilmix (the window's form, chi12 for both) or "
                     "consistent (chi21 = chi12*V2/V1, so that both activities come from one free energy)")
        ->check(CLI::IsMember({"boilmix", "consistent"}))
        ->type_name("FORM")
        ->capture_default_str();
    AddPlotOptions(*command, *plot,
                   "the charts of the document's own case: the bubble temperature against phi1/(phi1+phi2) and "
                   "against phi3");
    return [command, options, plot, solvents, activity]() {
        const application::ProgramDocument document = application::BoilmixDocument();
        const std::map<std::string, std::string> names = {{"solvent1", (*solvents)[0]}, {"solvent2", (*solvents)[1]}};
        const application::Parameters parameters = ReadNamedParameters("boilmix", document, options->common, names);
        // Writing a document ends the command here, before a plot is drawn or any row is opened.
        if (WriteDocumentIfAsked(document, options->common, parameters)) return int(kExitComputed);
        boilmix::BubbleState state = application::BoilmixParameters(parameters);
        // The activity form comes from its own option, not from the document parameters. It must
        // be set before the state is copied for the plot and the rows, so that both use the same
        // form.
        state.activity = boilmix::ParseActivityForm(*activity);
        if (!plot->path.empty()) {
            // A copy, so that the document's own fractions reach only the chart, while the rows
            // take theirs from the pair source. With phi1 = 0.2 and phi2 = 0.3, phi3 becomes 1 -
            // (0.2 + 0.3) = 0.5.
            boilmix::BubbleState own = state;
            const auto number = [&](std::string_view key) { return parameters.Number(key); };
            boilmix::ConvertKeys(boilmix::kFractionKeys, own, number);
            own.phi3 = 1.0 - (own.phi1 + own.phi2);
            WritePlot<boilmix::BubblePlotTraits>(*plot, boilmix::MakeBubblePlot(own));
        }
        const std::unique_ptr<PairSource> rows = OpenPairs(*command, *options, kInputs, parameters);
        OutputSink sink(options->common.output);
        const suite::data::PropertyData* data = CommandLineDataIfAny();
        // Without property data the known solvents stay empty and the rows are still computed.
        const boilmix::KnownSolvents known = data ? boilmix::FindKnownSolvents(*data, state) : boilmix::KnownSolvents{};
        return RunPairs(*rows, BubbleTemperatures({state, known}), FormatOf(options->common),
                        StyleOf(options->common), sink);
    };
}

}  // namespace cli
