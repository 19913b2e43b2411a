// solventsuite freevol: mutual and self-diffusion coefficients over rows of
// T and ω1.
#include <memory>
#include <optional>

#include "calc_error.h"
#include "freevol/model/evaluation.h"
#include "pair_command.h"
#include "pair_runner.h"
#include "exit_codes.h"
#include "freevol/plot/diffusion_plot_view.h"
#include "number_text.h"
#include "plot_option.h"
#include "program_parameters.h"
#include "subcommand.h"

namespace cli {

namespace {

constexpr WindowText kCoefficient{WindowText::Kind::Exponent, 4, 2};

const PairInputs kInputs{"--t", "--omega1", "t", "omega1"};

class Diffusions : public PairCalculation {
public:
    /// `setFault` is the message of a parameter set whose ξ cannot be
    /// derived: every row then has it.
    Diffusions(const freevol::FreeVolumeParams& parameters, std::string setFault)
        : parameters_(parameters), setFault_(std::move(setFault))
    {
    }

    std::vector<std::string> Columns() const override { return {"T_C", "omega1", "D_cm2_s", "D1_cm2_s", "status"}; }

    bool WriteRow(const InputPair& pair, RowWriter& row) const override
    {
        row.Input(pair.first, pair.firstText);
        row.Input(pair.second, pair.secondText);
        if (!setFault_.empty()) return Fault(row, setFault_);
        freevol::FreeVolumeParams parameters = parameters_;
        parameters.T = pair.first;
        std::optional<freevol::Diffusion> result;
        try {
            result = freevol::RowDiffusion(parameters, pair.second);
        } catch (const suite::CalcError& e) {
            return Fault(row, e.message());
        }
        if (!result) {
            // A fraction of 0 or less: the window's result stays empty.
            if (row.Style().kind == NumberStyle::Kind::Window) {
                row.Text("");
            } else {
                row.Number(0.0, kCoefficient);
            }
            row.Empty();
        } else {
            if (row.Style().kind == NumberStyle::Kind::Window) {
                row.Text(freevol::ResultText(result->D));
            } else {
                row.Number(result->D, kCoefficient);
            }
            row.Number(result->D1, kCoefficient);
        }
        row.Status("");
        return true;
    }

private:
    static bool Fault(RowWriter& row, const std::string& message)
    {
        row.Empty();
        row.Empty();
        row.Status(message);
        return false;
    }

    freevol::FreeVolumeParams parameters_;
    std::string setFault_;
};

/// The chart of the document's own case: its T, its parameters and its rows
/// (a row with no positive result, or with a fault, is no marker).
freevol::DiffusionPlot OwnCasePlot(freevol::FreeVolumeParams set, const Parameters& p)
{
    set.T = p.Number("t");
    try {
        freevol::DeriveXi(set);
    } catch (const suite::CalcError& e) {
        throw ResultError(e.message());
    }
    std::vector<suite::PlotPoint> rows;
    for (int r = 0; r < 12; ++r) {
        const std::string text = p.Text("omega1", r);
        try {
            const double D = freevol::RowResult(set, text);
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
    auto options = std::make_shared<PairOptions>();
    auto plot = std::make_shared<PlotOptions>();
    AddPairOptions(*command, *options, kInputs, "CSV of T (degrees C) and omega1 per row");
    AddPlotOptions(*command, *plot,
                   "the chart of the document's own case: D and D1 against omega1 at its T, with its rows");
    return [command, options, plot]() {
        const ProgramDocument document = FreevolDocument();
        const Parameters parameters = ReadParameters(document, options->common);
        if (WriteDocumentIfAsked(document, options->common, parameters)) return int(kExitComputed);
        freevol::FreeVolumeParams set = FreevolParameters(parameters);
        if (!plot->path.empty()) WritePlot(*plot, freevol::kPlotLibrary, freevol::kPlotRenderer, OwnCasePlot(set, parameters));
        std::string setFault;
        try {
            freevol::DeriveXi(set);
        } catch (const suite::CalcError& e) {
            setFault = e.message();
        }
        const std::unique_ptr<PairSource> rows = OpenPairs(*command, *options, kInputs, parameters);
        OutputSink sink(options->common.output);
        return RunPairs(*rows, Diffusions(set, setFault), FormatOf(options->common), StyleOf(options->common), sink);
    };
}

}  // namespace cli
