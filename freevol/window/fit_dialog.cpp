#include "fit_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <charconv>

#include "calc_error.h"
#include "data_menus.h"
#include "document_session.h"
#include "evaluation.h"
#include "file_system_wait.h"
#include "fit_data_text.h"
#include "fit_plot.h"
#include "fit_plot_view.h"
#include "fit_summary.h"
#include "form_document.h"
#include "handler_guard.h"
#include "message_boxes.h"
#include "plot_plugin.h"
#include "program_window.h"
#include "suite_install_paths.h"

namespace freevol {

namespace {

/// A fitted value as a field shows it: six significant digits.
std::string FieldText(double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr;
    return std::string(buffer, end);
}

}  // namespace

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
    QFileDialog dialog(this, "Open Measured Data", QString(), "Measured data (*.csv *.tsv *.txt);;All files (*)");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().first();
    const std::string local = path.toStdString();
    const suite::FileSystemReply reply =
        suite::WaitForFileSystem(this, "Opening…", QFileInfo(path).absolutePath().toStdString(), [local] {
            return suite::fs::ReadFileRequest{local, suite::fs::ReadFileRequest::Kind::MeasuredData};
        });
    if (reply.kind == suite::FileSystemReply::Kind::Quitting) return;
    const auto* read = reply.As<suite::fs::ReadReply>();
    if (!read) {
        suite::ShowErrorLine(this, path + ": the folder does not answer. Nothing was read.");
        return;
    }
    if (!read->read) {
        suite::ShowErrorLine(this, path + ": " + QString::fromStdString(read->text));
        return;
    }
    data_->setPlainText(QString::fromUtf8(read->text.data(), qsizetype(read->text.size())));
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
        const QString folder = QCoreApplication::applicationDirPath() + "/" + suite::kPlotLibraryFolder;
        const suite::PlotPluginLoad load = suite::LoadPlotPlugin(folder.toStdString(), kFitPlotLibrary, kFitPlotPlugin);
        if (!load.plugin) {
            suite::ShowErrorBox(this, "The plot cannot be opened: " + QString::fromStdString(load.error));
            return;
        }
        plot_.reset(static_cast<FitPlotView*>(load.plugin->createView(this)));
    }
    plot_->ShowFit(MakeFitPlot(*fit_, fittedData_, predictionBand_->isChecked()));
    plot_->Window()->show();
}

void FitDialog::UseFittedValues()
{
    if (!fit_) return;
    QString list;
    suite::document::Texts texts;
    for (const FittedKey& key : fit_->keys) {
        const std::string text = FieldText(key.value);
        texts[key.key] = {text};
        list += QString::fromStdString("\n" + key.key + " = " + text);
    }
    const auto answer = QMessageBox::question(this, windowTitle(), "Put the fitted values into the fields?" + list);
    if (answer != QMessageBox::Yes) return;
    suite::FillFields(window_, texts);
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
