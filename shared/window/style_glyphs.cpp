#include "style_glyphs.h"

#include <QApplication>
#include <QHash>

namespace suite {

namespace {

QHash<int, QIcon>& GlyphsRead()
{
    static QHash<int, QIcon> glyphs;
    return glyphs;
}

/// Lets the pictures go as the application object is destroyed, not after it.
void ForgetGlyphs() { GlyphsRead().clear(); }

}  // namespace

QIcon StyleGlyph(QStyle::StandardPixmap glyph)
{
    QHash<int, QIcon>& glyphs = GlyphsRead();
    auto found = glyphs.constFind(glyph);
    if (found != glyphs.constEnd()) return *found;
    if (glyphs.isEmpty()) qAddPostRoutine(ForgetGlyphs);
    return *glyphs.insert(glyph, QApplication::style()->standardIcon(glyph));
}

}  // namespace suite
