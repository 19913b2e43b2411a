#pragma once

#include <QString>

class QWidget;

namespace suite {

/// What the About box says of one program beside the suite's version and licence.
struct ProgramAbout {
    QString summary;     ///< what the program computes, one sentence
    QString literature;  ///< the model's literature, one reference a line
};

/// The About box's text: program, version, licence, summary and literature.
QString AboutText(const ProgramAbout& about);

/// The About box over `parent`, titled "About <Program>".
void ShowAboutBox(QWidget* parent, const ProgramAbout& about);

}  // namespace suite
