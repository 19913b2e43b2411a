/*
 * Covers the two ends of a fit: measurements read from a file the user picks, and fitted numbers
 * put into the window's fields after a question. The reply to the read is sorted into quitting, no
 * answer, refused and read, and only the last gives the caller text.
 */
#include "fit_dialog_parts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <charconv>

#include "data_menus.h"
#include "file_system_wait.h"
#include "message_boxes.h"

namespace suite {

namespace {

/// A fitted value as a field shows it: six significant digits.
std::string FieldText(double value)
{
    // Gives 1234.5678 as "1234.57" and 0.00001234 as "1.234e-05", with a point in any locale. The
    // longest results, such as "-1.23457e-308", take 13 characters, so the buffer suffices.
    // to_chars writes no terminating null, hence the string made from both ends.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr;
    return std::string(buffer, end);
}

}  // namespace

std::optional<QString> OpenMeasuredFile(QWidget* parent, const QString& caption, const QString& filter)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    const std::string local = path.toStdString();
    const FileSystemReply reply =
        WaitForFileSystem(parent, "Opening…", QFileInfo(path).absolutePath().toStdString(), [local] {
            return fs::ReadFileRequest{local, fs::ReadFileRequest::Kind::MeasuredData};
        });
    // Sorted out first, so that quitting ends silently instead of reaching the error boxes below.
    if (reply.kind == FileSystemReply::Kind::Quitting) return std::nullopt;
    const auto* read = reply.As<fs::ReadReply>();
    if (!read) {
        ShowErrorLine(parent, path + ": the folder does not answer. Nothing was read.");
        return std::nullopt;
    }
    // The reply's text has two roles: the reason when read is false, the file's contents when it
    // is true.
    if (!read->read) {
        ShowErrorLine(parent, path + ": " + QString::fromStdString(read->text));
        return std::nullopt;
    }
    return QString::fromUtf8(read->text.data(), qsizetype(read->text.size()));
}

void OfferFittedValues(ProgramWindow& window, QWidget* dialog, const QString& title,
                       const std::vector<fit::FittedKey>& keys)
{
    QString list;
    document::Texts texts;
    for (const fit::FittedKey& key : keys) {
        // Formatted once, so that the question shows exactly the text the field will get.
        const std::string text = FieldText(key.value);
        texts[key.key] = {text};
        list += QString::fromStdString("\n" + key.key + " = " + text);
    }
    const auto answer = QMessageBox::question(dialog, title, "Put the fitted values into the fields?" + list);
    // Closing the box with Escape is not a Yes either and leaves the fields alone.
    if (answer != QMessageBox::Yes) return;
    FillFields(window, texts);
}

}  // namespace suite
