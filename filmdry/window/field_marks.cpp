/*
 * Keeps which fields still hold another name's value and paints that on the form's widgets.
 * Marking, unmarking and clearing change the owner map, redraw the field with its label and then
 * emit Changed, so that a listener can read the summary afresh. Agreement is a set of keys beside
 * the marks, so marking a key again withdraws it for that key.
 */
#include "field_marks.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace filmdry {

const QColor FieldMarks::kTint(255, 226, 140);
const QString FieldMarks::kSign = QStringLiteral("◆ ");

FieldMarks::FieldMarks(QWidget* form, std::vector<std::string> order)
    : QObject(form), form_(form), order_(std::move(order))
{
}

void FieldMarks::Mark(const std::string& key, const QString& owner)
{
    owners_[key] = owner;
    agreed_.erase(key);  // another choice: asked anew
    // The owner must be stored by now: Show reads it with owners_.at, which throws for a key that
    // is not in the map.
    Show(key, true);
    emit Changed();
}

void FieldMarks::Unmark(const std::string& key)
{
    if (owners_.erase(key) == 0) return;
    Show(key, false);
    emit Changed();
}

void FieldMarks::Clear()
{
    for (const auto& [key, owner] : owners_) Show(key, false);
    owners_.clear();
    agreed_.clear();
    emit Changed();
}

QString FieldMarks::Summary() const
{
    // Each owner once, in the order of its first key.
    QStringList owners;
    std::map<QString, QStringList> keysOf;
    for (const std::string& key : order_) {
        const auto marked = owners_.find(key);
        if (marked == owners_.end()) continue;
        if (!keysOf.count(marked->second)) owners << marked->second;
        keysOf[marked->second] << QString::fromStdString(key);
    }
    QStringList sentences;
    for (const QString& owner : owners) sentences << QString("Still %1: %2.").arg(owner, keysOf[owner].join(", "));
    return sentences.isEmpty() ? QString() : kSign + sentences.join(' ');
}

bool FieldMarks::Agreed() const
{
    // True when nothing is marked; one marked key not agreed to is enough to make it false.
    return std::all_of(owners_.begin(), owners_.end(), [&](const auto& marked) { return agreed_.count(marked.first); });
}

void FieldMarks::Agree()
{
    for (const auto& [key, owner] : owners_) agreed_.insert(key);
}

void FieldMarks::Show(const std::string& key, bool marked)
{
    auto* field = form_->findChild<QLineEdit*>(QString::fromStdString(key));
    auto* label = form_->findChild<QLabel*>(QString::fromStdString(key + "Label"));
    if (!field || !label) return;
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, marked ? kTint : form_->palette().color(QPalette::Base));
    field->setPalette(palette);
    QString text = label->text();
    // Taken off before it is put on, so that marking a field twice still leaves one sign.
    if (text.startsWith(kSign)) text.remove(0, kSign.size());
    label->setText(marked ? kSign + text : text);
    const QString why = marked ? "Not filled from the data: still " + owners_.at(key) : QString();
    field->setAccessibleDescription(why);
    field->setToolTip(why);
}

}  // namespace filmdry
