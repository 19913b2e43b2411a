// solventsuite boilmix: bubble temperatures over rows of φ1 and φ2.
#include <memory>

#include "bubble_temperature.h"
#include "calc_error.h"
#include "pair_command.h"
#include "pair_runner.h"
#include "boilmix/plot/bubble_plot_view.h"
#include "exit_codes.h"
#include "plot_option.h"
#include "program_parameters.h"
#include "subcommand.h"

namespace cli {

namespace {

constexpr WindowText kFraction{WindowText::Kind::Fixed, 6, 4};
constexpr WindowText kTemperature{WindowText::Kind::Fixed, 6, 2};
constexpr WindowText kPressure{WindowText::Kind::Fixed, 6, 1};

const PairInputs kInputs{"--phi1", "--phi2", "phi1", "phi2"};

class BubbleTemperatures : public PairCalculation {
public:
    explicit BubbleTemperatures(const boilmix::BubbleState& parameters) : parameters_(parameters) {}

    std::vector<std::string> Columns() const override
    {
        return {"phi1", "phi2", "phi3", "T_C", "p1_mmHg", "p2_mmHg", "status"};
    }

    bool WriteRow(const InputPair& pair, RowWriter& row) const override
    {
        row.Input(pair.first, pair.firstText);
        row.Input(pair.second, pair.secondText);
        boilmix::BubbleState state = parameters_;
        state.phi1 = pair.first;
        state.phi2 = pair.second;
        try {
            state.phi3 = boilmix::PolymerFraction(state.phi1, state.phi2);
        } catch (const suite::CalcError& e) {
            return Fault(row, 4, e.message());
        }
        // φ3 is shown before the search, as the window shows it.
        row.Number(state.phi3, kFraction);
        try {
            boilmix::SolveBubbleTemperature(state);
        } catch (const suite::CalcError& e) {
            return Fault(row, 3, e.message());
        }
        row.Number(state.T, kTemperature);
        row.Number(state.p1, kPressure);
        row.Number(state.p2, kPressure);
        row.Status("");
        return true;
    }

private:
    static bool Fault(RowWriter& row, int emptyCells, const std::string& message)
    {
        for (int i = 0; i < emptyCells; ++i) row.Empty();
        row.Status(message);
        return false;
    }

    boilmix::BubbleState parameters_;
};

}  // namespace

RunSubcommand AddBoilmix(CLI::App& app)
{
    CLI::App* command = app.add_subcommand(
        "boilmix", "Bubble temperature at 760 mmHg of two solvents in a polymer, per row of phi1 and phi2");
    auto options = std::make_shared<PairOptions>();
    auto plot = std::make_shared<PlotOptions>();
    AddPairOptions(*command, *options, kInputs, "CSV of phi1 and phi2 per row");
    AddPlotOptions(*command, *plot,
                   "the charts of the document's own case: the bubble temperature against phi1/(phi1+phi2) and "
                   "against phi3");
    return [command, options, plot]() {
        const ProgramDocument document = BoilmixDocument();
        const Parameters parameters = ReadParameters(document, options->common);
        if (WriteDocumentIfAsked(document, options->common, parameters)) return int(kExitComputed);
        const boilmix::BubbleState state = BoilmixParameters(parameters);
        if (!plot->path.empty()) {
            boilmix::BubbleState own = state;
            own.phi1 = parameters.Number("phi1");
            own.phi2 = parameters.Number("phi2");
            own.phi3 = 1.0 - (own.phi1 + own.phi2);
            WritePlot(*plot, boilmix::kPlotLibrary, boilmix::kPlotRenderer, boilmix::MakeBubblePlot(own));
        }
        const std::unique_ptr<PairSource> rows = OpenPairs(*command, *options, kInputs, parameters);
        OutputSink sink(options->common.output);
        return RunPairs(*rows, BubbleTemperatures(state), FormatOf(options->common), StyleOf(options->common), sink);
    };
}

}  // namespace cli
