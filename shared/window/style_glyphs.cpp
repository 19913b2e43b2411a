#include "style_glyphs.h"

#include <QApplication>
#include <QHash>

namespace suite {

namespace {

QHash<int, QIcon>& ReadGlyphs()
{
    static QHash<int, QIcon> glyphs;
    return glyphs;
}

/// Lets the pictures go while the application that drew them still exists.
void ForgetGlyphs() { ReadGlyphs().clear(); }

}  // namespace

QIcon StyleGlyph(QStyle::StandardPixmap glyph)
{
    QHash<int, QIcon>& glyphs = ReadGlyphs();
    auto found = glyphs.constFind(glyph);
    if (found != glyphs.constEnd()) return *found;
    if (glyphs.isEmpty()) qAddPostRoutine(ForgetGlyphs);
    return *glyphs.insert(glyph, QApplication::style()->standardIcon(glyph));
}

}  // namespace suite
