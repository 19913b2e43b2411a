/*
 * Shows modal boxes that share one title and one OK button, differing in icon and in whether the
 * text is completed first.
 */
#include "message_boxes.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace suite {

QString ProgramTitle()
{
    const QString name = QCoreApplication::applicationName();
    if (name.isEmpty()) return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString ErrorBoxText(const QString& message)
{
    // Compares character codes: a letter sorts after "." and gets one, "!" sorts before it, and a
    // final "." is equal, so it is not doubled.
    if (!message.isEmpty() && message.back() > QChar('.')) return message + '.';
    return message;
}

namespace {

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, ProgramTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text)
{
    ShowBox(parent, QMessageBox::NoIcon, text);
}

void ShowErrorBox(QWidget* parent, const QString& message)
{
    ShowBox(parent, QMessageBox::Critical, ErrorBoxText(message));
}

void ShowErrorLine(QWidget* parent, const QString& line)
{
    ShowBox(parent, QMessageBox::Critical, line);
}

}  // namespace suite
