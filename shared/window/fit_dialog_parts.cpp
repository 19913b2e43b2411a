#include "fit_dialog_parts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "data_menus.h"
#include "file_system_wait.h"
#include "message_boxes.h"

namespace suite {

namespace {

/// A fitted value as a field shows it: six significant digits.
std::string FieldText(double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr;
    return std::string(buffer, end);
}

}  // namespace

std::string ReadWholeFile(const std::string& path, std::size_t mostBytes, const std::string& tooLarge)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::string("0") + std::strerror(errno);
    std::string bytes = "1";
    char block[65536];
    while (true) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            bytes = std::string("0") + std::strerror(errno);
            break;
        }
        if (n == 0) break;
        bytes.append(block, static_cast<std::size_t>(n));
        if (bytes.size() > mostBytes) {
            bytes = "0" + tooLarge;
            break;
        }
    }
    ::close(fd);
    return bytes;
}

std::optional<QString> OpenMeasuredFile(QWidget* parent, const QString& caption, const QString& filter,
                                        std::size_t mostBytes, const std::string& tooLarge)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    const std::string local = path.toStdString();
    const FileSystemReply reply =
        WaitForFileSystem(parent, "Opening…", QFileInfo(path).absolutePath().toStdString(),
                          [local, mostBytes, tooLarge] { return ReadWholeFile(local, mostBytes, tooLarge); });
    if (reply.kind == FileSystemReply::Kind::Quitting) return std::nullopt;
    if (reply.kind != FileSystemReply::Kind::Answered || reply.bytes.empty()) {
        ShowErrorLine(parent, path + ": the folder does not answer. Nothing was read.");
        return std::nullopt;
    }
    if (reply.bytes[0] != '1') {
        ShowErrorLine(parent, path + ": " + QString::fromStdString(reply.bytes.substr(1)));
        return std::nullopt;
    }
    return QString::fromUtf8(reply.bytes.data() + 1, qsizetype(reply.bytes.size() - 1));
}

void OfferFittedValues(ProgramWindow& window, QWidget* dialog, const QString& title,
                       const std::vector<fit::FittedKey>& keys)
{
    QString list;
    document::Texts texts;
    for (const fit::FittedKey& key : keys) {
        const std::string text = FieldText(key.value);
        texts[key.key] = {text};
        list += QString::fromStdString("\n" + key.key + " = " + text);
    }
    const auto answer = QMessageBox::question(dialog, title, "Put the fitted values into the fields?" + list);
    if (answer != QMessageBox::Yes) return;
    FillFields(window, texts);
}

}  // namespace suite
