/*
 * Condenses a label's font step by step from 100 percent, to 51 at the narrowest, until its text
 * fits.
 */
#include "fit_text.h"

#include <QLabel>

namespace transfit {

void FitLabelWidth(QLabel* label, int width)
{
    QFont font = label->font();
    for (int stretch = 100; stretch > 50; --stretch) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(label->text()) <= width) break;
    }
    label->setFont(font);
    label->adjustSize();
}

}  // namespace transfit
