#include "formula_picture.h"

#include <QPainter>

#include "suite_fonts.h"

namespace transfit {

namespace {

constexpr int kWidth = 411, kHeight = 26;
constexpr int kBaseline = 17;       ///< baseline of the main line [px]
constexpr int kTextPixels = 15;     ///< character height of the main line [px]
constexpr int kScriptPixels = 12;   ///< character height of indices and the exponent [px]
constexpr int kSuperscriptRise = 6; ///< exponent's baseline above the main one [px]
constexpr int kSubscriptDrop = 3;   ///< indices' baseline below the main one [px]

/// Writes runs of text one after the other along the line.
class FormulaPen {
public:
    explicit FormulaPen(QPainter& painter) : painter_(painter) {}

    FormulaPen& Text(const QString& text) { return Run(text, kTextPixels, 0); }
    FormulaPen& Superscript(const QString& text) { return Run(text, kScriptPixels, -kSuperscriptRise); }
    FormulaPen& Subscript(const QString& text) { return Run(text, kScriptPixels, kSubscriptDrop); }

private:
    FormulaPen& Run(const QString& text, int pixels, int shift)
    {
        const QFont font = suite::GothicFont(pixels);
        painter_.setFont(font);
        painter_.drawText(x_, kBaseline + shift, text);
        x_ += QFontMetrics(font).horizontalAdvance(text);
        return *this;
    }

    QPainter& painter_;
    int x_ = 3;
};

}  // namespace

QPixmap DrawRegressionFormula()
{
    QPixmap picture(kWidth, kHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    FormulaPen(painter)
        .Text("D = exp{ ln(Dconst) + Σ F")
        .Subscript("i")
        .Text(" (ω − ω")
        .Subscript("g")
        .Text(")")
        .Superscript("i − 3")
        .Text(" }  [ i = 5 - 11 ]");
    return picture;
}

}  // namespace transfit
