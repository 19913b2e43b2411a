#include "window_builder.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "style_glyphs.h"
#include "suite_fonts.h"

namespace suite {

namespace {

/// The control's own text colour while it is enabled; a disabled control
/// keeps the style's greyed text.
void SetTextColour(QWidget* widget, QPalette::ColorRole role, QRgb rgb)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, role, QColor(rgb));
    palette.setColor(QPalette::Inactive, role, QColor(rgb));
    widget->setPalette(palette);
}

/// Centres its widget's window at the widget's first show, then goes.
class FirstShowCentring : public QObject {
public:
    explicit FirstShowCentring(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            CentreOnScreen(static_cast<QWidget*>(watched));
            deleteLater();
        }
        return false;
    }
};

QPushButton* MakeButton(QWidget* parent, const ControlSpec& spec, QStyle::StandardPixmap glyph)
{
    auto* button = new QPushButton(QString::fromUtf8(spec.text), parent);
    button->setIcon(StyleGlyph(glyph));
    button->setAutoDefault(false);
    return button;
}

QWidget* MakeControl(QWidget* parent, const ControlSpec& spec)
{
    const QString text = QString::fromUtf8(spec.text ? spec.text : "");
    switch (spec.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(text, parent);
        SetTextColour(label, QPalette::WindowText, spec.colour);
        return label;
    }
    case ControlKind::Edit: {
        auto* field = new QLineEdit(text, parent);
        SetTextColour(field, QPalette::Text, spec.colour);
        return field;
    }
    case ControlKind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return panel;
    }
    case ControlKind::GroupBox: {
        auto* group = new QGroupBox(text, parent);
        SetTextColour(group, QPalette::WindowText, spec.colour);
        // The caption sits on the frame's top line, as a form designer draws
        // it, so the frame runs through the middle of the caption's height
        // and the controls inside keep their places below it.
        group->setStyleSheet(QString("QGroupBox#%1 { border: 1px solid palette(mid); margin-top: %2px; }"
                                     "QGroupBox#%1::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }")
                                 .arg(QString::fromUtf8(spec.name))
                                 .arg(spec.fontPixels / 2));
        return group;
    }
    case ControlKind::DisplayLabel: {
        auto* label = new QLabel(text, parent);
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, QColor(spec.colour));
        label->setPalette(palette);
        return label;
    }
    case ControlKind::OkButton:
        return MakeButton(parent, spec, QStyle::SP_DialogOkButton);
    case ControlKind::CancelButton:
        return MakeButton(parent, spec, QStyle::SP_DialogCancelButton);
    case ControlKind::RetryButton:
        return MakeButton(parent, spec, QStyle::SP_BrowserReload);
    case ControlKind::CloseButton: {
        QPushButton* button = MakeButton(parent, spec, QStyle::SP_DialogCloseButton);
        // The window it is in when clicked: a form may be placed under a menu bar after it is built.
        QObject::connect(button, &QPushButton::clicked, button, [button] { button->window()->close(); });
        return button;
    }
    }
    return nullptr;
}

}  // namespace

WindowBuilder::WindowBuilder(QWidget* window) : window_(window) {}

QWidget* WindowBuilder::Add(const ControlSpec& spec)
{
    Q_ASSERT_X(spec.name && *spec.name, "WindowBuilder::Add", "every control needs its name");
    QWidget* parent = spec.parent ? controls_.value(QString::fromUtf8(spec.parent)) : window_;
    Q_ASSERT_X(parent, "WindowBuilder::Add", "a parent must be added before its children");
    QWidget* control = MakeControl(parent, spec);
    control->setObjectName(QString::fromUtf8(spec.name));
    if (spec.fontPixels > 0) control->setFont(GothicFont(spec.fontPixels, spec.bold));
    if (spec.kind == ControlKind::DisplayLabel) {
        // A display fills its panel inside the panel's bevel.
        const int bevel = qobject_cast<QFrame*>(parent) ? qobject_cast<QFrame*>(parent)->frameWidth() : 0;
        control->setGeometry(bevel, bevel, parent->width() - 2 * bevel, parent->height() - 2 * bevel);
    } else if (spec.width > 0) {
        control->setGeometry(spec.left, spec.top, spec.width, spec.height);
    } else {
        control->adjustSize();
        control->move(spec.left, spec.top);
    }
    control->setEnabled(spec.enabled);
    controls_.insert(control->objectName(), control);
    return control;
}

void WindowBuilder::AddAll(std::span<const ControlSpec> specs)
{
    for (const ControlSpec& spec : specs) Add(spec);
}

void UseButtonFaceBackground(QWidget* window)
{
    // The button-face colour as the window's own background colour, not as
    // its background role, which children would inherit and then draw their
    // text in the button-text colour instead of their own.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void SetUpMainWindow(QWidget* window, const QString& caption, int outerWidth, int outerHeight)
{
    constexpr int kFrameWidth = 16, kFrameHeight = 38;
    window->setWindowTitle(caption);
    UseButtonFaceBackground(window);
    window->resize(outerWidth - kFrameWidth, outerHeight - kFrameHeight);
}

void CentreOnScreen(QWidget* widget)
{
    // A form shown as the client area of a larger window centres that window.
    QWidget* window = widget->window();
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

void CentreOnFirstShow(QWidget* widget) { new FirstShowCentring(widget); }

}  // namespace suite
