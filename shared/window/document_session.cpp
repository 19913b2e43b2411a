#include "document_session.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <variant>

#include "calc_error.h"
#include "file_system_wait.h"
#include "message_boxes.h"

namespace suite {

namespace {

const char* const kFolderNotAnswering = "The folder does not answer.";

/// The folder holding the file at the absolute `path`, as the helper pool keys it.
std::string FolderOf(const QString& path)
{
    return QFileInfo(path).absolutePath().toStdString();
}

}  // namespace

DocumentSession::DocumentSession(QWidget* window, FormDocument form, QAction* unlock)
    : QObject(window), window_(window), form_(std::move(form)), unlock_(unlock)
{
    connect(unlock_, &QAction::toggled, this, &DocumentSession::SetUnlocked);
    for (const KeyFields& key : form_.keys) {
        for (QLineEdit* field : key.fields) {
            connect(field, &QLineEdit::textChanged, this, &DocumentSession::CaptionChanged);
        }
    }
}

QString DocumentSession::Extension() const
{
    return QString::fromUtf8(form_.schema->program.data(), qsizetype(form_.schema->program.size()));
}

bool DocumentSession::IsModified() const
{
    return HasDocument() && ReadFieldTexts(form_.keys) != saved_;
}

QString DocumentSession::Caption(const QString& base) const
{
    if (!HasDocument()) return base;
    return QFileInfo(path_).fileName() + (IsModified() ? "*" : "") + " — " + base;
}

// With no document nothing was ever saved, so only the fixed fields count,
// and only once the user could change them: a cleared transfit window
// closes without a question, as it always has. A window that locks nothing
// is all input from the start, so any field typed away from its preset counts.
bool DocumentSession::WouldLoseWork() const
{
    if (HasDocument()) return IsModified();
    const document::Texts shown = ReadFieldTexts(form_.keys);
    if (!form_.locksFixedFields) return shown != form_.presets;
    return everUnlocked_ && FixedTextsDifferFromPresets(form_, shown);
}

bool DocumentSession::MayDiscard()
{
    if (!WouldLoseWork()) return true;
    const QString name = HasDocument() ? QFileInfo(path_).fileName() : QStringLiteral("Untitled");
    QMessageBox box(QMessageBox::Warning, ProgramTitle(), QString("Save the changes to “%1”?").arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window_);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return Save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void DocumentSession::ShowTexts(const document::Texts& texts)
{
    document::Texts shown = form_.presets;
    for (const auto& [key, cells] : texts) shown[key] = cells;
    PutFieldTexts(form_.keys, shown);
    if (form_.restart) form_.restart();
}

void DocumentSession::New()
{
    if (!MayDiscard()) return;
    ShowTexts(form_.presets);
    unlock_->setChecked(false);
    path_.clear();
    saved_.clear();
    emit CaptionChanged();
}

void DocumentSession::Open()
{
    if (!MayDiscard()) return;
    const QString folder = HasDocument() ? QFileInfo(path_).absolutePath() : QString();
    QFileDialog dialog(window_, "Open", folder, QString("%1 documents (*.%2)").arg(ProgramTitle(), Extension()));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    OpenFile(dialog.selectedFiles().first());
}

void DocumentSession::OpenDropped(const QString& path)
{
    if (MayDiscard()) OpenFile(path);
}

bool DocumentSession::OpenFile(const QString& path)
{
    const QString refusal = OpenWithoutBox(path);
    if (!refusal.isEmpty()) ShowErrorLine(window_, refusal);
    return refusal.isEmpty();
}

// The file is read in a helper (it may be on a share that stopped
// answering) and parsed here.
QString DocumentSession::OpenWithoutBox(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const std::string local = absolute.toStdString();
    const FileSystemReply reply = WaitForFileSystem(window_, "Opening…", FolderOf(absolute), [local] {
        return fs::ReadFileRequest{local, fs::ReadFileRequest::Kind::Document};
    });
    const auto* read = reply.As<fs::ReadReply>();
    if (!read) return absolute + ": " + kFolderNotAnswering + " Nothing was read.";
    if (!read->read) return QString::fromStdString(read->text);
    document::Texts texts;
    try {
        texts = document::Parse(*form_.schema, read->text, local);
    } catch (const document::DocumentError& error) {
        return QString::fromStdString(error.what());
    }
    ShowTexts(texts);
    path_ = absolute;
    stamp_ = read->stamp;
    saved_ = ReadFieldTexts(form_.keys);
    if (FixedTextsDifferFromPresets(form_, saved_)) unlock_->setChecked(true);
    emit CaptionChanged();
    return {};
}

bool DocumentSession::Save()
{
    return HasDocument() ? SaveTo(path_, stamp_) : SaveAs();
}

// The dialog asks nothing: whether a file of that name is there is asked
// where it is written, when it is written (it may appear meanwhile).
bool DocumentSession::SaveAs()
{
    const QString suffix = "." + Extension();
    const QString start = HasDocument() ? path_ : QString("Untitled") + suffix;
    QFileDialog dialog(window_, "Save As", start, QString("%1 documents (*%2)").arg(ProgramTitle(), suffix));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(Extension());
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    QString path = dialog.selectedFiles().first();
    if (!path.endsWith(suffix)) path += suffix;
    return SaveTo(QFileInfo(path).absoluteFilePath(), document::FileStamp{});
}

// Written only over the file as `expected` (no file: none there); another
// file there is asked about first, and asked about again should it change
// once more before the answer. The text is made on the pool's thread and
// written by the helper.
bool DocumentSession::SaveTo(const QString& path, const document::FileStamp& expected)
{
    const document::Texts texts = ReadFieldTexts(form_.keys);
    document::Texts written = texts;
    for (const std::string& key : form_.leftOutWhenEmpty)
        if (written.at(key) == std::vector<std::string>{""}) written.erase(key);
    const std::string local = path.toStdString();
    // A text that would not read back is refused before any helper: its
    // message comes back here, beside an empty reply.
    auto refused = std::make_shared<std::string>();
    const FileSystemReply reply = WaitForFileSystem(
        window_, "Saving…", FolderOf(path),
        [schema = form_.schema, texts = std::move(written), local, expected,
         refused]() -> std::variant<fs::Request, fs::Reply> {
            try {
                return fs::WriteFileRequest{local, document::SourceToSave(*schema, texts, local), true, expected};
            } catch (const CalcError& error) {
                *refused = error.message();
                return fs::WriteReply{};
            }
        });
    if (reply.kind == FileSystemReply::Kind::Quitting) return false;
    const auto* write = reply.As<fs::WriteReply>();
    if (!write) {
        ShowErrorLine(window_, path + ": " + kFolderNotAnswering + " Nothing was written.");
        return false;
    }
    if (!refused->empty()) {
        ShowErrorBox(window_, QString::fromStdString(*refused));  // it names the path, as the others do
        return false;
    }
    switch (write->outcome) {
    case fs::WriteReply::Outcome::Changed:
        if (!MayOverwrite(path, expected)) return false;
        return SaveTo(path, write->stamp);
    case fs::WriteReply::Outcome::CannotCreate:
        ShowErrorBox(window_, QString::fromStdString(document::CannotSaveHere(local, write->errorNumber).message()));
        return false;
    case fs::WriteReply::Outcome::WriteFailed:
        ShowErrorBox(window_, QString::fromStdString(document::NotSaved(local, write->errorNumber).message()));
        return false;
    case fs::WriteReply::Outcome::Written:
        break;
    }
    path_ = path;
    stamp_ = write->stamp;
    saved_ = texts;
    emit CaptionChanged();
    return true;
}

bool DocumentSession::MayOverwrite(const QString& path, const document::FileStamp& expected)
{
    const QString name = QFileInfo(path).fileName();
    if (!expected.exists) {
        const QString question = QString("“%1” already exists. Replace it?").arg(name);
        return QMessageBox::question(window_, ProgramTitle(), question) == QMessageBox::Yes;
    }
    QMessageBox box(QMessageBox::Warning, ProgramTitle(),
                    QString("“%1” was changed by another program. Overwrite it?").arg(name), QMessageBox::Cancel,
                    window_);
    QAbstractButton* overwrite = box.addButton("Overwrite", QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == overwrite;
}

void DocumentSession::SetUnlocked(bool unlocked)
{
    if (unlocked) {
        everUnlocked_ = true;
        if (!tabOrderUnlocked_) {
            const QList<QWidget*>& order = form_.unlockedTabOrder;
            for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
            tabOrderUnlocked_ = true;
        }
    }
    // A window that locks nothing keeps every field editable, whatever a
    // document or New did to the (hidden) Unlock.
    if (form_.locksFixedFields)
        for (QLineEdit* field : FixedFields(form_)) field->setEnabled(unlocked);
}

}  // namespace suite
