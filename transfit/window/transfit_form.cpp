#include "transfit_form.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "finished_dialog.h"
#include "clear_data_dialog.h"
#include "default_button.h"
#include "file_system_wait.h"
#include "fit_text.h"
#include "folder_chain.h"
#include "form_document.h"
#include "formula_picture.h"
#include "handler_guard.h"
#include "transfit_form_controls.h"
#include "message_boxes.h"
#include "results_file.h"
#include "suite_fonts.h"
#include "transfit_document.h"

namespace transfit {

TransfitForm::TransfitForm(QWidget* parent)
    : QWidget(parent), scrollArea_(new QScrollArea(this)), content_(new QWidget(this)), controls_(content_)
{
    setObjectName("Form1");
    suite::SetUpMainWindow(this, "Transfit", controls::kOuterWidth, controls::kOuterHeight);
    suite::CentreOnFirstShow(this);
    // The window's own font, which every control then overrides or keeps;
    // set first, the fields are laid out once in their own font.
    setFont(suite::GothicFont(12));

    // Everything scrolls together inside a 2-pixel border; the grid runs
    // below the window's bottom edge.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(controls::kBorder, controls::kBorder, controls::kBorder, controls::kBorder);
    layout->addWidget(scrollArea_);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    content_->setFixedSize(controls::ContentWidth(), controls::ContentHeight());

    controls::AddControls(controls_);
    suite::ShowPresets(content_, Fields());
    fields_.emplace(controls_, Fields());
    auto* image = controls_.Find<QLabel>("Image1");
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // cut on the right and at the bottom, not scaled
    image->setPixmap(DrawRegressionFormula());
    auto* countLabel = controls_.Find<QLabel>("Label5");
    suite::FitLabelWidth(countLabel, fields_->Input("count")->x() - countLabel->x() - 1);
    folderChain_ = new FolderChain(content_);
    controls::NameForScreenReaders(content_);
    scrollArea_->setWidget(content_);

    const QStringList order = controls::TabOrder();
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(Control(order[i - 1]), Control(order[i]));
    }
    GridCell(1, 1)->setFocus();

    auto* ok1 = controls_.Find<QPushButton>("BitBtn1");
    connect(ok1, &QPushButton::clicked, this, &TransfitForm::OnEvaluateSet1);
    connect(controls_.Find<QPushButton>("BitBtn4"), &QPushButton::clicked, this, &TransfitForm::OnEvaluateSet2);
    connect(controls_.Find<QPushButton>("BitBtn3"), &QPushButton::clicked, this, &TransfitForm::OnClearData);
    suite::InstallDefaultButton(this, ok1);

    // Key preview: the arrow keys reach HandleArrowKey before the focused field
    // or list sees them.
    for (QLineEdit* field : content_->findChildren<QLineEdit*>()) field->installEventFilter(this);
    folderChain_->DriveBox()->installEventFilter(this);
    folderChain_->FolderList()->installEventFilter(this);
    folderChain_->FileList()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FollowFocus(now); });

    form2_ = std::make_unique<ClearDataDialog>(this);
    form3_ = std::make_unique<FinishedDialog>(this);
}

TransfitForm::~TransfitForm()
{
    // Hiding a window while it is destroyed moves the focus; by then this
    // object is no longer a TransfitForm and must not follow the focus.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TransfitForm::OnEvaluateSet1()
{
    EvaluateSet(1);
}

void TransfitForm::OnEvaluateSet2()
{
    EvaluateSet(2);
}

void TransfitForm::OnClearData()
{
    suite::RunGuarded(this, [&] {
        form2_->exec();
        if (form2_->ClearConfirmed() == 1) EmptyInputFields();
    });
}

QWidget* TransfitForm::Control(const QString& name) const
{
    if (QWidget* control = controls_.Find<QWidget>(name)) return control;
    return content_->findChild<QWidget*>(name);  // the folder chain's lists
}

QLineEdit* TransfitForm::GridCell(int row, int column) const
{
    return controls_.Find<QLineEdit>(controls::GridCellName(row, column));
}

EvaluationTexts TransfitForm::ReadTexts(int setNumber) const
{
    const std::string set = setNumber == 1 ? "set1." : "set2.";
    EvaluationTexts texts;
    texts.count = fields_->Text("count");
    const QList<QLineEdit*> omega = fields_->Inputs("omega");
    const QList<QLineEdit*> d = fields_->Inputs(set + "d");
    for (int row = 0; row < kGridRows; ++row) {
        texts.omega[row] = omega[row]->text().toStdString();
        texts.dValue[row] = d[row]->text().toStdString();
    }
    texts.dConst = fields_->Text(set + "dconst");
    texts.omegaG = fields_->Text(set + "omega_g");
    texts.fileName = fields_->Text("save_file_name");
    return texts;
}

void TransfitForm::EvaluateSet(int setNumber)
{
    if (suite::WaitingForFileSystem()) return;  // a report is being written: one at a time
    const unsigned evaluations = evaluations_.evaluations;
    suite::RunGuarded(this, [&] {
        const Evaluated evaluated = EvaluateDataSet(setNumber, ReadTexts(setNumber), evaluations_);
        if (evaluated.message.empty()) {
            WriteReport(evaluated);
        } else {
            suite::ShowMessage(this, QString::fromStdString(evaluated.message));
        }
    });
    if (evaluations_.evaluations != evaluations) emit SetEvaluated(setNumber, evaluations_);
}

// Written by a helper, in the shown folder: the window's thread never waits on
// a share that stopped answering. A folder that does not answer gets the
// message of a report that cannot be created, and is not read again; so
// does one that has not answered its probe yet.
void TransfitForm::WriteReport(const Evaluated& evaluated)
{
    if (!folderChain_->FolderAnswers()) {
        suite::ShowMessage(this, kCannotWriteReport);
        return;
    }
    const QString name = QString::fromStdString(evaluated.reportName);
    const std::string path = folderChain_->PathOf(name);
    const std::string folder = folderChain_->PathOf(QFileInfo(name).path());
    // The report's text is made on the pool's thread; the helper only writes it.
    const suite::FileSystemReply reply = suite::WaitForFileSystem(this, "Saving…", folder, [result = evaluated.result, path] {
        return suite::fs::WriteFileRequest{path, ResultsText(result), false, {}};
    });
    if (reply.kind == suite::FileSystemReply::Kind::Quitting) return;
    const auto* write = reply.As<suite::fs::WriteReply>();
    if (!write) {
        suite::ShowMessage(this, kCannotWriteReport);
        return;
    }
    ReportOutcome report;
    if (write->outcome == suite::fs::WriteReply::Outcome::CannotCreate)
        report = ReportCannotCreate();
    if (write->outcome == suite::fs::WriteReply::Outcome::WriteFailed) report = ReportWriteFailed(write->errorNumber);
    switch (report.kind) {
    case ReportOutcome::Kind::Written:
        form3_->exec();
        break;
    case ReportOutcome::Kind::CannotCreate:
        suite::ShowMessage(this, QString::fromStdString(report.message));
        break;
    case ReportOutcome::Kind::WriteFailed:
        suite::ShowErrorBox(this, QString::fromStdString(report.message));
        break;
    }
    if (report.RefreshFiles()) folderChain_->RefreshFilesUnlessWatched();
}

// The grid, the count, Dconst and ωg of both sets; the file name stays.
void TransfitForm::EmptyInputFields()
{
    fields_->EmptyInputs({"save_file_name"});
}

}  // namespace transfit
