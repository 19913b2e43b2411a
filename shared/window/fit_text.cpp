#include "fit_text.h"

#include <QLabel>

namespace suite {

// Tightens the letter spacing rather than narrowing the face: the glyphs
// stay as they are, and no second font has to be loaded.
void FitLabelWidth(QLabel* label, int width)
{
    QFont font = label->font();
    const QString text = label->text();
    const int excess = QFontMetrics(font).horizontalAdvance(text) - width;
    if (excess > 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, -qreal(excess) / text.size() - 0.01);
        label->setFont(font);
    }
    label->adjustSize();
    // The label's own size rounds the tightened text up by a pixel.
    if (label->width() > width) label->resize(width, label->height());
}

}  // namespace suite
