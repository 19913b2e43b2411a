/*
 * Lays out a fit dialog and takes it through one fit at a time. A click on Fit hands the data text
 * and the checked keys to the program's StartFit and locks the button; the runner's Finished
 * signal leads to ShowOutcome, which unlocks it and takes the result over. The values of the last
 * successful fit stay in fitted_ for Use Fitted Values. Attach must run before Fit can be clicked,
 * as runner_ is null until then.
 */
#include "fit_dialog_base.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "calc_error.h"
#include "fit_dialog_parts.h"
#include "fit_runner_base.h"
#include "message_boxes.h"

namespace suite {

// The controls are made in the order of their place in the tab chain.
FitDialogBase::FitDialogBase(ProgramWindow& window, const FitDialogTexts& texts)
    : QDialog(&window), window_(window), texts_(texts), data_(new QPlainTextEdit(this)),
      predictionBand_(new QCheckBox("Band of a new &measurement", this)), fitButton_(new QPushButton("&Fit", this)),
      cancelButton_(texts.cancellable ? new QPushButton("&Cancel Fit", this) : nullptr),
      plotButton_(new QPushButton("Show &Plot", this)), useButton_(new QPushButton("&Use Fitted Values…", this)),
      status_(new QLabel(this)), result_(new QPlainTextEdit(this))
{
    setWindowTitle(texts.title);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(texts.heading, this);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    data_->setObjectName(texts.dataName);
    data_->setPlaceholderText(texts.placeholder);
    layout->addWidget(data_);
    auto* openButton = new QPushButton("Open Fi&le…", this);
    auto* top = new QHBoxLayout;
    top->addWidget(openButton);
    top->addStretch();
    layout->addLayout(top);

    layout->addWidget(new QLabel("Keys to fit (the others, and the start, are the window's fields):", this));
    auto* grid = new QGridLayout;
    for (std::size_t k = 0; k < texts.keys.size(); ++k) {
        const std::string& key = texts.keys[k];
        auto* box = new QCheckBox(QString::fromStdString(key), this);
        box->setObjectName(QString::fromStdString("fitKey_" + key));
        // A key in checkedKeys that is not in keys has no box and is ignored.
        box->setChecked(std::find(texts.checkedKeys.begin(), texts.checkedKeys.end(), key) != texts.checkedKeys.end());
        // Fills the grid row by row: with 5 columns, key 7 (from 0) lands in row 1, column 2.
        // keyColumns divides here, so it must not be zero.
        grid->addWidget(box, int(k) / texts.keyColumns, int(k) % texts.keyColumns);
        keys_.push_back(box);
    }
    layout->addLayout(grid);

    auto* actions = new QHBoxLayout;
    // Enter presses Fit unless another push button has the focus; in the data box it starts a new
    // line.
    fitButton_->setDefault(true);
    actions->addWidget(fitButton_);
    if (cancelButton_) actions->addWidget(cancelButton_);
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
    // Cancel has nothing to stop until Fit starts a job, and the plot and the values need a
    // result, so ShowOutcome enables those two.
    if (cancelButton_) cancelButton_->setEnabled(false);
    plotButton_->setEnabled(false);
    useButton_->setEnabled(false);
    resize(texts.size);

    connect(openButton, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { OpenFile(); }); });
    connect(fitButton_, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { Fit(); }); });
    connect(plotButton_, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { ShowPlot(predictionBand_->isChecked()); }); });
    connect(useButton_, &QPushButton::clicked, this, [this] {
        RunGuarded(this, [this] {
            // fitted_ is empty until a first fit succeeds, and the dereference needs a value.
            if (fitted_) OfferFittedValues(window_, this, windowTitle(), *fitted_);
        });
    });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

FitDialogBase::~FitDialogBase() = default;

void FitDialogBase::Attach(FitRunnerBase* runner)
{
    // A second call would connect Finished again, and ShowOutcome would then run twice for each
    // fit.
    runner_ = runner;
    if (cancelButton_) connect(cancelButton_, &QPushButton::clicked, runner_, &FitRunnerBase::Cancel);
    connect(runner_, &FitRunnerBase::Finished, this, [this] { RunGuarded(this, [this] { ShowOutcome(); }); });
}

void FitDialogBase::OpenFile()
{
    const std::optional<QString> text = OpenMeasuredFile(this, texts_.openCaption, texts_.openFilter);
    // An empty file still has a value and so clears the box; only a missing value leaves the
    // pasted data in place.
    if (text) data_->setPlainText(*text);
}

std::vector<std::string> FitDialogBase::CheckedKeys() const
{
    std::vector<std::string> keys;
    // The box's text is the key itself, so a changed caption would change what StartFit receives.
    // The result follows the order of texts_.keys, not the order of clicking.
    for (const QCheckBox* box : keys_)
        if (box->isChecked()) keys.push_back(box->text().toStdString());
    return keys;
}

void FitDialogBase::Fit()
{
    if (runner_->IsRunning()) return;
    // The two errors expected of bad input are shown here with their own wording; another
    // exception passes on to RunGuarded. In each case the buttons and the status stay as they
    // were, because they change only after the try block.
    try {
        StartFit(data_->toPlainText().toStdString(), CheckedKeys());
    } catch (const fit::FitInputError& e) {
        ShowErrorLine(this, QString::fromUtf8(e.what()));
        return;
    } catch (const CalcError& e) {
        ShowErrorLine(this, "The window's fields: " + QString::fromStdString(EnglishMessage(e)));
        return;
    }
    // With a job started through StartJob, Finished arrives by way of the event loop, so even a
    // very quick fit cannot unlock the buttons before these lines lock them.
    fitButton_->setEnabled(false);
    if (cancelButton_) cancelButton_->setEnabled(true);
    status_->setText(texts_.fittingStatus);
}

void FitDialogBase::ShowOutcome()
{
    // Comes before the outcome is looked at, so that a cancelled or failed fit also leaves the
    // dialog ready for the next one.
    fitButton_->setEnabled(true);
    if (cancelButton_) cancelButton_->setEnabled(false);
    const FitShown shown = TakeOutcome();
    // Tested before fitted, so an outcome marked as both counts as cancelled. This return and the
    // next leave fitted_, the result text and the plot button as the previous fit set them.
    if (shown.cancelled) {
        status_->setText("Cancelled.");
        return;
    }
    if (!shown.fitted) {
        status_->setText("No fit.");
        ShowErrorLine(this, QString::fromStdString(shown.error));
        return;
    }
    fitted_ = shown.keys;
    status_->setText(shown.warned ? "Fitted, with a warning." : "Fitted.");
    result_->setPlainText(QString::fromStdString(shown.summary));
    plotButton_->setEnabled(true);
    useButton_->setEnabled(true);
    // An open plot is redrawn with the new fit; a closed one is not opened unasked.
    if (PlotVisible()) ShowPlot(predictionBand_->isChecked());
}

}  // namespace suite
