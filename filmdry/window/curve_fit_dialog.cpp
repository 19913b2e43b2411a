/*
 * Runs the dialog that fits model parameters to a pasted or opened drying curve. StartFit parses
 * the curve, reads the starting parameters from the main window's fields and hands both to the
 * runner. TakeOutcome later turns the runner's outcome into what the base dialog shows and keeps
 * the plot, which ShowPlot draws in a view loaded on first use.
 */
#include "curve_fit_dialog.h"

#include "calc_error.h"
#include "document_session.h"
#include "filmdry_document.h"
#include "form_document.h"
#include "message_boxes.h"
#include "number_text.h"
#include "plot_link.h"

namespace filmdry {

namespace {

suite::FitDialogTexts CurveFitTexts()
{
    suite::FitDialogTexts texts;
    texts.title = "Fit to a Measured Drying Curve";
    texts.heading = "The drying curve: a header t_s and one of mass_g_m2 (the film, polymer and solvent, "
                    "g/m²), residual_g_per_g or omega1_mean, optionally sigma, then one row per time. "
                    "Paste it here or open a file.";
    texts.dataName = "fitCurve";
    texts.placeholder = "t_s,mass_g_m2\n0,46.0\n10,35.2\n...";
    texts.openCaption = "Open a Drying Curve";
    texts.openFilter = "Drying curves (*.csv *.tsv *.txt);;All files (*)";
    texts.keys = CurveFittableKeys();
    texts.checkedKeys = {"d0", "k_gas"};
    texts.keyColumns = 6;
    texts.cancellable = true;
    texts.fittingStatus = "Fitting… (each step is runs of the model)";
    texts.size = QSize(760, 680);
    return texts;
}

}  // namespace

CurveFitDialog::CurveFitDialog(suite::ProgramWindow& window)
    : FitDialogBase(window, CurveFitTexts()), runner_(new CurveFitRunner(this))
{
    // The runner is a member, made only after the base is constructed, so the base gets it here
    // and not through its constructor.
    Attach(runner_);
}

CurveFitDialog::~CurveFitDialog() = default;

DryingParams CurveFitDialog::ReadStart() const
{
    const suite::document::Texts texts = suite::ReadFieldTexts(Window().Session().Form().keys);
    // A missing key, a key without texts and an empty first text all read as "", so the line_speed
    // test below covers each case.
    const auto text = [&](std::string_view key) {
        const auto found = texts.find(std::string(key));
        return found == texts.end() || found->second.empty() ? std::string() : found->second.front();
    };
    if (!text("line_speed").empty())
        throw suite::CalcError(suite::ErrorKind::OutOfDomain,
                               "a drying curve is fitted in one oven: empty line_speed to fit with the Oven's air");
    // Puts the key before the conversion message, since the text alone would not tell the user
    // which field is wrong.
    const auto number = [&](std::string_view key) {
        try {
            return suite::TextToFloat(text(key));
        } catch (const suite::CalcError& e) {
            throw suite::CalcError(suite::ErrorKind::Conversion, std::string(key) + ": " + suite::EnglishMessage(e));
        }
    };
    DryingParams start = ReadParams(number, text);
    ReadFormatTwo(start, number, text, 0);
    Validate(start);
    return start;
}

void CurveFitDialog::StartFit(const std::string& data, const std::vector<std::string>& keys)
{
    // Both inputs are read before the runner starts, so an error thrown by either leaves no fit
    // running.
    const DryingCurve curve = ParseDryingCurve(data, "the curve");
    const DryingParams start = ReadStart();
    runner_->Start(start, curve, keys);
}

suite::FitShown CurveFitDialog::TakeOutcome()
{
    const CurveFitOutcome& outcome = runner_->Outcome();
    suite::FitShown shown;
    shown.cancelled = outcome.cancelled;
    shown.error = outcome.error;
    // Returning here leaves fitPlot_ as it was, so a cancelled or failed fit does not replace an
    // earlier fit's plot.
    if (outcome.cancelled || !outcome.fit) return shown;
    fitPlot_ = outcome.plot;
    shown.fitted = true;
    shown.summary = CurveFitSummary(*outcome.fit);
    shown.warned = !outcome.fit->warnings.empty();
    shown.keys = outcome.fit->keys;
    return shown;
}

bool CurveFitDialog::PlotVisible() const { return plot_ && plot_->Window()->isVisible(); }

void CurveFitDialog::ShowPlot(bool band)
{
    if (!fitPlot_) return;
    // A failed load leaves plot_ null, so the next call tries again.
    if (!plot_) {
        std::string error;
        plot_ = suite::LoadPlotView<CurveFitPlotTraits>(this, error);
        if (!plot_) {
            suite::ShowErrorBox(this, "The plot cannot be opened: " + QString::fromStdString(error));
            return;
        }
    }
    // Works on a copy, so that hiding the band does not lose it for a later call with `band` true.
    // Empty prediction curves make the plot skip the band of a new measurement; the fit's own band
    // stays.
    CurveFitPlot plot = *fitPlot_;
    if (!band) plot.predictionLow.clear(), plot.predictionHigh.clear();
    plot_->Show(plot);
    plot_->Window()->show();
}

void AddCurveFitMenuItem(suite::ProgramWindow& window)
{
    suite::AddFitMenuItem<CurveFitDialog>(window, "Fit to a Measured &Drying Curve…");
}

}  // namespace filmdry
