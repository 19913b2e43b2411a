#include "fit_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "calc_error.h"
#include "data_menus.h"
#include "document_session.h"
#include "evaluation.h"
#include "fit_data_text.h"
#include "fit_plot.h"
#include "fit_plot_view.h"
#include "fit_summary.h"
#include "form_document.h"
#include "handler_guard.h"
#include "fit_dialog_parts.h"
#include "message_boxes.h"
#include "plot_link.h"
#include "program_window.h"

namespace freevol {

FitDialog::FitDialog(suite::ProgramWindow& window)
    : QDialog(&window), window_(window), data_(new QPlainTextEdit(this)), predictionBand_(new QCheckBox("Band of a new &measurement", this)),
      fitButton_(new QPushButton("&Fit", this)), plotButton_(new QPushButton("Show &Plot", this)),
      useButton_(new QPushButton("&Use Fitted Values…", this)), status_(new QLabel(this)),
      result_(new QPlainTextEdit(this)), runner_(new FitRunner(this))
{
    setWindowTitle("Fit to Measured Data");
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel("Measured data: a header T_C, omega1, D_cm2_s (or D1_cm2_s for self-diffusion), "
                               "optionally sigma_ln_d, then one row per point. Paste them here or open a file.",
                               this);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    data_->setObjectName("fitData");
    data_->setPlaceholderText("T_C,omega1,D_cm2_s\n50,0.2,3.2e-8\n...");
    layout->addWidget(data_);
    auto* openButton = new QPushButton("Open Fi&le…", this);
    auto* top = new QHBoxLayout;
    top->addWidget(openButton);
    top->addStretch();
    layout->addLayout(top);

    layout->addWidget(new QLabel("Keys to fit (the others, and the start, are the window's fields):", this));
    auto* grid = new QGridLayout;
    const std::vector<std::string> fittable = FittableKeys();
    for (std::size_t k = 0; k < fittable.size(); ++k) {
        auto* box = new QCheckBox(QString::fromStdString(fittable[k]), this);
        box->setObjectName(QString::fromStdString("fitKey_" + fittable[k]));
        box->setChecked(fittable[k] == "d0" || fittable[k] == "m2j");
        grid->addWidget(box, int(k / 5), int(k % 5));
        keys_.push_back(box);
    }
    layout->addLayout(grid);

    auto* actions = new QHBoxLayout;
    fitButton_->setDefault(true);
    actions->addWidget(fitButton_);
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
    plotButton_->setEnabled(false);
    useButton_->setEnabled(false);
    resize(720, 640);

    connect(openButton, &QPushButton::clicked, this, [this] { suite::RunGuarded(this, [this] { OpenFile(); }); });
    connect(fitButton_, &QPushButton::clicked, this, [this] { suite::RunGuarded(this, [this] { StartFit(); }); });
    connect(plotButton_, &QPushButton::clicked, this, [this] { suite::RunGuarded(this, [this] { ShowPlot(); }); });
    connect(useButton_, &QPushButton::clicked, this, [this] { suite::RunGuarded(this, [this] { UseFittedValues(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(runner_, &FitRunner::Finished, this, [this] { suite::RunGuarded(this, [this] { ShowOutcome(); }); });
}

FitDialog::~FitDialog() = default;

void FitDialog::OpenFile()
{
    const std::optional<QString> text =
        suite::OpenMeasuredFile(this, "Open Measured Data", "Measured data (*.csv *.tsv *.txt);;All files (*)");
    if (text) data_->setPlainText(*text);
}

std::vector<std::string> FitDialog::CheckedKeys() const
{
    std::vector<std::string> keys;
    for (const QCheckBox* box : keys_)
        if (box->isChecked()) keys.push_back(box->text().toStdString());
    return keys;
}

void FitDialog::StartFit()
{
    if (runner_->IsRunning()) return;
    FitData data;
    FreeVolumeParams start;
    try {
        data = ParseFitData(data_->toPlainText().toStdString(), "the data");
        start = ReadParameters(suite::ReadFieldTexts(window_.Session().Form().keys));
    } catch (const FitInputError& e) {
        suite::ShowErrorLine(this, QString::fromUtf8(e.what()));
        return;
    } catch (const suite::CalcError& e) {
        suite::ShowErrorLine(this, "The window's fields: " + QString::fromStdString(suite::EnglishMessage(e)));
        return;
    }
    fitButton_->setEnabled(false);
    status_->setText("Fitting…");
    runner_->Start(start, data, CheckedKeys());
}

void FitDialog::ShowOutcome()
{
    fitButton_->setEnabled(true);
    const FitOutcome& outcome = runner_->Outcome();
    if (!outcome.fit) {
        status_->setText("No fit.");
        suite::ShowErrorLine(this, QString::fromStdString(outcome.error));
        return;
    }
    fit_ = outcome.fit;
    fittedData_ = outcome.data;
    status_->setText(fit_->warnings.empty() ? "Fitted." : "Fitted, with a warning.");
    result_->setPlainText(QString::fromStdString(FitSummary(*fit_)));
    plotButton_->setEnabled(true);
    useButton_->setEnabled(true);
    if (plot_ && plot_->Window()->isVisible()) ShowPlot();
}

void FitDialog::ShowPlot()
{
    if (!fit_) return;
    if (!plot_) {
        std::string error;
        plot_ = suite::LoadPlotView<FitPlotTraits>(this, error);
        if (!plot_) {
            suite::ShowErrorBox(this, "The plot cannot be opened: " + QString::fromStdString(error));
            return;
        }
    }
    plot_->Show(MakeFitPlot(*fit_, fittedData_, predictionBand_->isChecked()));
    plot_->Window()->show();
}

void FitDialog::UseFittedValues()
{
    if (fit_) suite::OfferFittedValues(window_, this, windowTitle(), fit_->keys);
}

void AddFitMenuItem(suite::ProgramWindow& window)
{
    QAction* action = suite::EditMenu(window.MenuBar())->addAction("Fit to &Measured Data…");
    QObject::connect(action, &QAction::triggered, &window, [&window] {
        suite::RunGuarded(&window, [&window] {
            auto* dialog = window.findChild<FitDialog*>();
            if (!dialog) dialog = new FitDialog(window);
            dialog->show();
            dialog->raise();
            dialog->activateWindow();
        });
    });
}

}  // namespace freevol
