/*
 * Supplies the suite's Gothic font and names IPAPGothic as its substitute where the face, under
 * either name, is not installed.
 */
#include "suite_fonts.h"

namespace suite {

const char* const kGothicFace = "ＭＳ Ｐゴシック";

void InstallFontSubstitutions()
{
    QFont::insertSubstitution(QString::fromUtf8(kGothicFace), "IPAPGothic");
    QFont::insertSubstitution("MS PGothic", "IPAPGothic");
}

QFont GothicFont(int pixelHeight, bool bold)
{
    QFont font(QString::fromUtf8(kGothicFace));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

}  // namespace suite
