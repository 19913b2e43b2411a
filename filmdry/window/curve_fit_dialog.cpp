#include "curve_fit_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "calc_error.h"
#include "document_session.h"
#include "filmdry_document.h"
#include "fit_dialog_parts.h"
#include "form_document.h"
#include "handler_guard.h"
#include "menu_bar.h"
#include "message_boxes.h"
#include "number_text.h"
#include "plot_link.h"
#include "program_window.h"

namespace filmdry {

namespace {

constexpr int kKeyColumns = 6;

}  // namespace

CurveFitDialog::CurveFitDialog(suite::ProgramWindow& window)
    : QDialog(&window), window_(window), curve_(new QPlainTextEdit(this)),
      predictionBand_(new QCheckBox("Band of a new &measurement", this)), fitButton_(new QPushButton("&Fit", this)),
      cancelButton_(new QPushButton("&Cancel Fit", this)), plotButton_(new QPushButton("Show &Plot", this)),
      useButton_(new QPushButton("&Use Fitted Values…", this)), status_(new QLabel(this)),
      result_(new QPlainTextEdit(this)), runner_(new CurveFitRunner(this))
{
    setWindowTitle("Fit to a Measured Drying Curve");
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel("The drying curve: a header t_s and one of mass_g_m2 (the film, polymer and solvent, "
                               "g/m²), residual_g_per_g or omega1_mean, optionally sigma, then one row per time. "
                               "Paste it here or open a file.",
                               this);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    curve_->setObjectName("fitCurve");
    curve_->setPlaceholderText("t_s,mass_g_m2\n0,46.0\n10,35.2\n...");
    layout->addWidget(curve_);
    auto* openButton = new QPushButton("Open Fi&le…", this);
    auto* top = new QHBoxLayout;
    top->addWidget(openButton);
    top->addStretch();
    layout->addLayout(top);

    layout->addWidget(new QLabel("Keys to fit (the others, and the start, are the window's fields):", this));
    auto* grid = new QGridLayout;
    const std::vector<std::string> fittable = CurveFittableKeys();
    for (std::size_t k = 0; k < fittable.size(); ++k) {
        auto* box = new QCheckBox(QString::fromStdString(fittable[k]), this);
        box->setObjectName(QString::fromStdString("fitKey_" + fittable[k]));
        box->setChecked(fittable[k] == "d0" || fittable[k] == "k_gas");
        grid->addWidget(box, int(k / kKeyColumns), int(k % kKeyColumns));
        keys_.push_back(box);
    }
    layout->addLayout(grid);

    auto* actions = new QHBoxLayout;
    fitButton_->setDefault(true);
    actions->addWidget(fitButton_);
    actions->addWidget(cancelButton_);
    actions->addWidget(status_, 1);
    layout->addLayout(actions);
    result_->setObjectName("fitResult");
    result_->setReadOnly(true);
    layout->addWidget(result_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(predictionBand_);
    bottom->addWidget(plotButton_);
    bottom->addStretch();
    bottom->addWidget(useButton_);
    auto* closeButton = new QPushButton("Close", this);
    bottom->addWidget(closeButton);
    layout->addLayout(bottom);
    cancelButton_->setEnabled(false);
    plotButton_->setEnabled(false);
    useButton_->setEnabled(false);
    resize(760, 680);

    connect(openButton, &QPushButton::clicked, this, [this] { suite::RunGuarded(this, [this] { OpenFile(); }); });
    connect(fitButton_, &QPushButton::clicked, this, [this] { suite::RunGuarded(this, [this] { StartFit(); }); });
    connect(cancelButton_, &QPushButton::clicked, runner_, &CurveFitRunner::Cancel);
    connect(plotButton_, &QPushButton::clicked, this, [this] { suite::RunGuarded(this, [this] { ShowPlot(); }); });
    connect(useButton_, &QPushButton::clicked, this, [this] {
        suite::RunGuarded(this, [this] {
            if (fit_) suite::OfferFittedValues(window_, this, windowTitle(), fit_->keys);
        });
    });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(runner_, &CurveFitRunner::Finished, this, [this] { suite::RunGuarded(this, [this] { ShowOutcome(); }); });
}

CurveFitDialog::~CurveFitDialog() = default;

void CurveFitDialog::OpenFile()
{
    const std::optional<QString> text =
        suite::OpenMeasuredFile(this, "Open a Drying Curve", "Drying curves (*.csv *.tsv *.txt);;All files (*)");
    if (text) curve_->setPlainText(*text);
}

std::vector<std::string> CurveFitDialog::CheckedKeys() const
{
    std::vector<std::string> keys;
    for (const QCheckBox* box : keys_)
        if (box->isChecked()) keys.push_back(box->text().toStdString());
    return keys;
}

DryingParams CurveFitDialog::ReadStart() const
{
    const suite::document::Texts texts = suite::ReadFieldTexts(window_.Session().Form().keys);
    const auto text = [&](std::string_view key) {
        const auto found = texts.find(std::string(key));
        return found == texts.end() || found->second.empty() ? std::string() : found->second.front();
    };
    if (!text("line_speed").empty())
        throw suite::CalcError(suite::ErrorKind::OutOfDomain,
                               "a drying curve is fitted in one oven: empty line_speed to fit with the Oven's air");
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

void CurveFitDialog::StartFit()
{
    if (runner_->IsRunning()) return;
    DryingCurve curve;
    DryingParams start;
    try {
        curve = ParseDryingCurve(curve_->toPlainText().toStdString(), "the curve");
        start = ReadStart();
    } catch (const suite::fit::FitInputError& e) {
        suite::ShowErrorLine(this, QString::fromUtf8(e.what()));
        return;
    } catch (const suite::CalcError& e) {
        suite::ShowErrorLine(this, "The window's fields: " + QString::fromStdString(suite::EnglishMessage(e)));
        return;
    }
    fitButton_->setEnabled(false);
    cancelButton_->setEnabled(true);
    status_->setText("Fitting… (each step is runs of the model)");
    runner_->Start(start, curve, CheckedKeys());
}

void CurveFitDialog::ShowOutcome()
{
    fitButton_->setEnabled(true);
    cancelButton_->setEnabled(false);
    const CurveFitOutcome& outcome = runner_->Outcome();
    if (outcome.cancelled) {
        status_->setText("Cancelled.");
        return;
    }
    if (!outcome.fit) {
        status_->setText("No fit.");
        suite::ShowErrorLine(this, QString::fromStdString(outcome.error));
        return;
    }
    fit_ = outcome.fit;
    fitPlot_ = outcome.plot;
    status_->setText(fit_->warnings.empty() ? "Fitted." : "Fitted, with a warning.");
    result_->setPlainText(QString::fromStdString(CurveFitSummary(*fit_)));
    plotButton_->setEnabled(true);
    useButton_->setEnabled(true);
    if (plot_ && plot_->Window()->isVisible()) ShowPlot();
}

void CurveFitDialog::ShowPlot()
{
    if (!fitPlot_) return;
    if (!plot_) {
        std::string error;
        plot_ = suite::LoadPlotView<CurveFitPlotTraits>(this, error);
        if (!plot_) {
            suite::ShowErrorBox(this, "The plot cannot be opened: " + QString::fromStdString(error));
            return;
        }
    }
    CurveFitPlot plot = *fitPlot_;
    if (!predictionBand_->isChecked()) plot.predictionLow.clear(), plot.predictionHigh.clear();
    plot_->Show(plot);
    plot_->Window()->show();
}

void AddCurveFitMenuItem(suite::ProgramWindow& window)
{
    QAction* action = suite::EditMenu(window.MenuBar())->addAction("Fit to a Measured &Drying Curve…");
    QObject::connect(action, &QAction::triggered, &window, [&window] {
        suite::RunGuarded(&window, [&window] {
            auto* dialog = window.findChild<CurveFitDialog*>();
            if (!dialog) dialog = new CurveFitDialog(window);
            dialog->show();
            dialog->raise();
            dialog->activateWindow();
        });
    });
}

}  // namespace filmdry
