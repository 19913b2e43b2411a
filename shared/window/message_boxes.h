#pragma once

#include <QString>

class QWidget;

namespace suite {

/// The boxes' title: the program file's name, first letter upper case and
/// the rest lower case ("transfit" gives "Transfit").
QString ProgramTitle();

/// The error box's text: the message with "." appended when its last
/// character sorts after "." ("... ありません" gets one, "...!" does not).
QString ErrorBoxText(const QString& message);

/// The simple message box: the text and one "OK" button; returns when closed.
void ShowMessage(QWidget* parent, const QString& text);

/// The error box: error icon, the message, one "OK" button.
void ShowErrorBox(QWidget* parent, const QString& message);

/// The error box with `line` exactly as given, nothing appended: a refused
/// document's "<path>:<line>:<column>: <what is wrong>".
void ShowErrorLine(QWidget* parent, const QString& line);

}  // namespace suite
