#pragma once

#include <QFont>

namespace suite {

/// The Japanese proportional Gothic face every window names.
extern const char* const kGothicFace;

/// Makes the named face resolve to IPAPGothic, under both of its spellings.
/// Call once before any window is built.
void InstallFontSubstitutions();

/// The windows' face at a character height in pixels.
QFont GothicFont(int pixelHeight, bool bold = false);

}  // namespace suite
