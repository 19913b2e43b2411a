#pragma once

#include <QIcon>
#include <QStyle>

namespace suite {

/// The style's picture for a kind of button or list entry, read once per
/// program: the style reads every size of a picture from its image files
/// each time it is asked, and the windows ask for the same few many times.
QIcon StyleGlyph(QStyle::StandardPixmap glyph);

}  // namespace suite
