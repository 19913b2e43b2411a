#pragma once

// The offscreen platform starts with accessibility switched off, so no update
// reaches a handler; a screen reader switches it on when it connects, and so
// does this listener, through the platform's accessibility object.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <QAccessible>
#include <QList>
#include <QString>

class QWidget;

namespace suite::testing {

/// A control as a screen reader finds it in the accessibility tree.
struct AccessibleControl {
    QString object;  ///< the control's object name
    QAccessible::Role role;
    QString name;  ///< its accessible name
};

/// An update a window sent to the screen reader.
struct Announcement {
    QString object;  ///< object name of the control it is about
    QString text;    ///< the control's new name, or the text that came into it
};

/// Reads the windows and hears their updates through Qt's accessibility
/// interface only, as a screen reader does.
class ScreenReader {
public:
    ScreenReader()
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        previous_ = QAccessible::installUpdateHandler(&ScreenReader::Hear);
        AllHeard().clear();
    }

    ~ScreenReader()
    {
        QAccessible::installUpdateHandler(previous_);
        AllHeard().clear();
    }

    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    /// Every control of `window`, walking its accessibility tree from the top.
    static QList<AccessibleControl> Controls(QWidget* window)
    {
        QList<AccessibleControl> controls;
        Walk(QAccessible::queryAccessibleInterface(window), controls);
        return controls;
    }

    /// The accessible name of the control `object` in `window`, found through the tree.
    static QString NameOf(QWidget* window, const QString& object)
    {
        for (const AccessibleControl& control : Controls(window)) {
            if (control.object == object) return control.name;
        }
        return "<not in the accessibility tree>";
    }

    /// The name of the label that labels the control `object` in `window`,
    /// as a screen reader finds it for a control whose name is its value.
    static QString LabelOf(QWidget* window, const QString& object)
    {
        QAccessibleInterface* control = Find(QAccessible::queryAccessibleInterface(window), object);
        if (!control) return "<not in the accessibility tree>";
        const auto labels = control->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.front().first->text(QAccessible::Name);
    }

    /// The changes of name heard since the last call; every update heard is
    /// forgotten.
    QList<Announcement> TakeNameChanges() { return Take(Heard::Name); }

    /// The changes of text heard since the last call (text that came into an
    /// empty field, replaced its text or was removed from it); every update
    /// heard is forgotten.
    QList<Announcement> TakeTextChanges() { return Take(Heard::Text); }

private:
    struct Heard {
        enum Kind { Name, Text } kind;
        Announcement announcement;
    };

    static QList<Heard>& AllHeard()
    {
        static QList<Heard> heard;
        return heard;
    }

    QList<Announcement> Take(Heard::Kind kind)
    {
        QList<Announcement> taken;
        for (const Heard& heard : AllHeard()) {
            if (heard.kind == kind) taken.append(heard.announcement);
        }
        AllHeard().clear();
        return taken;
    }

    static void Hear(QAccessibleEvent* event)
    {
        QAccessibleInterface* about = event->accessibleInterface();
        if (!about || !about->object()) return;
        const QString object = about->object()->objectName();
        switch (event->type()) {
        case QAccessible::NameChanged:
            AllHeard().append({Heard::Name, {object, about->text(QAccessible::Name)}});
            break;
        case QAccessible::TextInserted:
            AllHeard().append({Heard::Text, {object, static_cast<QAccessibleTextInsertEvent*>(event)->textInserted()}});
            break;
        case QAccessible::TextUpdated:
            AllHeard().append({Heard::Text, {object, static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted()}});
            break;
        case QAccessible::TextRemoved:
            AllHeard().append({Heard::Text, {object, QString()}});
            break;
        default:
            break;
        }
    }

    static QAccessibleInterface* Find(QAccessibleInterface* node, const QString& object)
    {
        if (!node) return nullptr;
        if (node->object() && node->object()->objectName() == object) return node;
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface* found = Find(node->child(i), object)) return found;
        }
        return nullptr;
    }

    static void Walk(QAccessibleInterface* node, QList<AccessibleControl>& controls)
    {
        if (!node) return;
        if (QObject* object = node->object()) {
            controls.append({object->objectName(), node->role(), node->text(QAccessible::Name)});
        }
        for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), controls);
    }

    QAccessible::UpdateHandler previous_ = nullptr;
};

}  // namespace suite::testing
