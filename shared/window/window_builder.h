#pragma once

#include <QHash>
#include <QRgb>
#include <QString>
#include <span>

class QWidget;

namespace suite {

/// The colours the windows name.
namespace colour {
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kBlue = 0x0000FF;
constexpr QRgb kGreen = 0x008000;
constexpr QRgb kMaroon = 0x800000;
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kTeal = 0x008080;
}  // namespace colour

enum class ControlKind {
    Label,         ///< static text, sized to its text
    Edit,          ///< one-line entry field
    Panel,         ///< frame with a lowered bevel
    GroupBox,      ///< frame with a caption
    DisplayLabel,  ///< label filling its panel: white background, left-aligned
    OkButton,      ///< push button with the OK glyph
    CancelButton,  ///< push button with the Cancel glyph
    CloseButton,   ///< push button with the close glyph; closes its window
    RetryButton,   ///< push button with the retry glyph
};

/// One control of a window, as a form designer would list it. Places are
/// relative to the parent's client area; a width of 0 sizes a label to its
/// text. A parent of nullptr means the window itself.
struct ControlSpec {
    const char* name;
    ControlKind kind;
    const char* parent;
    int left, top, width, height;
    const char* text;
    int fontPixels;
    QRgb colour = colour::kBlack;
    bool bold = false;
    bool enabled = true;
};

/// Builds controls from their specs into a window and finds them by name.
class WindowBuilder {
public:
    explicit WindowBuilder(QWidget* window);

    QWidget* Add(const ControlSpec& spec);
    void AddAll(std::span<const ControlSpec> specs);

    /// The control of that name, cast to its widget class; nullptr if none.
    template <class T>
    T* Find(const QString& name) const
    {
        return qobject_cast<T*>(controls_.value(name));
    }

private:
    QWidget* window_;
    QHash<QString, QWidget*> controls_;
};

/// Fills a window's background in the system's button-face colour.
void UseButtonFaceBackground(QWidget* window);

/// Sets a main window's caption, background and size: the client area is the
/// outer size less a frame of 16 x 38 pixels. `CentreOnScreen` places it.
void SetUpMainWindow(QWidget* window, const QString& caption, int outerWidth, int outerHeight);

/// Moves the window that `widget` is in to the centre of its screen.
void CentreOnScreen(QWidget* widget);

/// Centres the window that `widget` is in when `widget` is first shown; later
/// shows leave it where the user put it.
void CentreOnFirstShow(QWidget* widget);

}  // namespace suite
