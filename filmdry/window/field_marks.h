#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <map>
#include <set>
#include <string>
#include <vector>

class QWidget;

namespace filmdry {

/// The fields a chosen name left as they were: they still hold another
/// system's value (the worked example's, or another name's). A marked field
/// is tinted, its label starts with "◆", and a screen reader hears why. The
/// field of key k is the form's line edit named k, its label "<k>Label".
class FieldMarks : public QObject {
    Q_OBJECT

public:
    static const QColor kTint;
    static const QString kSign;

    /// `order`: the keys in the order the form shows them, which Summary follows.
    FieldMarks(QWidget* form, std::vector<std::string> order);

    /// Marks the field of `key` as still `owner`'s ("the worked example's").
    void Mark(const std::string& key, const QString& owner);
    void Unmark(const std::string& key);
    void Clear();

    bool Any() const { return !owners_.empty(); }
    /// Whose value the marked field of `key` holds; empty when it is not marked.
    QString Owner(const std::string& key) const
    {
        const auto found = owners_.find(key);
        return found == owners_.end() ? QString() : found->second;
    }
    /// "◆ Still the worked example's: chi, d0. Still toluene's: e." Empty with none.
    QString Summary() const;

    /// Whether the user has agreed to compute with the fields marked now.
    bool Agreed() const;
    void Agree();

signals:
    void Changed();

private:
    void Show(const std::string& key, bool marked);

    QWidget* form_;
    std::vector<std::string> order_;
    std::map<std::string, QString> owners_;  ///< by key, the marked fields
    std::set<std::string> agreed_;           ///< marked when the user agreed
};

}  // namespace filmdry
