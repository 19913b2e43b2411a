#include "document_session.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

#include "calc_error.h"
#include "message_boxes.h"

namespace suite {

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
// closes without a question, as it always has.
bool DocumentSession::WouldLoseWork() const
{
    if (HasDocument()) return IsModified();
    return everUnlocked_ && FixedTextsDifferFromPresets(form_, ReadFieldTexts(form_.keys));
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

// The path is made absolute first: transfit's folder list changes the
// current folder, and Save must still write where the document came from.
QString DocumentSession::OpenWithoutBox(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    document::Texts texts;
    try {
        texts = document::Load(*form_.schema, absolute.toStdString());
    } catch (const document::DocumentError& error) {
        return QString::fromStdString(error.what());
    }
    ShowTexts(texts);
    path_ = absolute;
    saved_ = ReadFieldTexts(form_.keys);
    if (FixedTextsDifferFromPresets(form_, saved_)) unlock_->setChecked(true);
    emit CaptionChanged();
    return {};
}

bool DocumentSession::Save()
{
    return HasDocument() ? SaveTo(path_) : SaveAs();
}

bool DocumentSession::SaveAs()
{
    const QString suffix = "." + Extension();
    const QString start = HasDocument() ? path_ : QString("Untitled") + suffix;
    QFileDialog dialog(window_, "Save As", start, QString("%1 documents (*%2)").arg(ProgramTitle(), suffix));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(Extension());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    QString path = dialog.selectedFiles().first();
    if (!path.endsWith(suffix)) {
        path += suffix;
        // The dialog asked before replacing the name as typed, not this one.
        const QString question = QString("“%1” already exists. Replace it?").arg(QFileInfo(path).fileName());
        if (QFileInfo::exists(path) && QMessageBox::question(window_, ProgramTitle(), question) != QMessageBox::Yes) {
            return false;
        }
    }
    return SaveTo(QFileInfo(path).absoluteFilePath());
}

bool DocumentSession::SaveTo(const QString& path)
{
    const document::Texts texts = ReadFieldTexts(form_.keys);
    try {
        document::Save(*form_.schema, texts, path.toStdString());
    } catch (const CalcError& error) {
        ShowErrorBox(window_, QString::fromStdString(error.message()));  // it names the path
        return false;
    }
    path_ = path;
    saved_ = texts;
    emit CaptionChanged();
    return true;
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
    for (QLineEdit* field : FixedFields(form_)) field->setEnabled(unlocked);
}

}  // namespace suite
