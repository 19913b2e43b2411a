#include "filmdry_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <span>

#include "calc_error.h"
#include "drying_plot.h"
#include "filmdry_document.h"
#include "filmdry_fields.h"
#include "form_layout.h"
#include "number_text.h"
#include "suite_fonts.h"
#include "zone_fields.h"
#include "zone_table.h"

// The coating line's side of the drying window: the oven's zones and the
// line's fields, read into the parameters; the Oven's fields and the zones
// as the line speed is given or taken away; and the words that say how a
// run met the specifications.
//
// Without a line speed the run is the Oven's, for t_end, and the table's
// first zone shows the Oven's air. With one the zones are the oven: the
// Oven's air and t_end are emptied (a document with zones holds none of
// them) and kept, for when the line speed is taken away again.

namespace filmdry {

using namespace form_layout;

namespace {

using suite::ControlKind;
namespace colour = suite::colour;

/// The Oven's keys a zone has, solvent 2's air with them.
constexpr const char* kOvenKeys[] = {"t_air", "h_top", "h_bottom", "k_gas", "p1_air", "solvent2_p_air", "solvent2_k_gas"};

/// The top-level keys the zones replace, those of the window's fields: the
/// Oven's air, solvent 2's air and t_end.
const std::vector<std::string_view>& ZoneReplacedKeys()
{
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> shown;
        for (const std::string_view key : DocumentSchema().tableArrays.front().replaces)
            if (std::any_of(std::begin(kFields), std::end(kFields), [&](const FieldRow& f) {
                    return f.key == key && (ShownAsRow(f) || f.group == Group::Line || f.group == Group::Solvent2);
                }))
                shown.push_back(key);
        return shown;
    }();
    return keys;
}

/// A field's text as a number; the error names the field.
double NumberIn(const QLineEdit* field)
{
    try {
        return suite::TextToFloat(field->text().toStdString());
    } catch (const suite::CalcError&) {
        throw suite::CalcError(
            suite::ErrorKind::Conversion,
            QString("%1: “%2” is not a number").arg(field->accessibleName(), field->text()).toStdString());
    }
}

/// A number's text, or none for a text that is not one.
std::optional<double> MaybeNumber(const QString& text)
{
    try {
        return suite::TextToFloat(text.toStdString());
    } catch (const suite::CalcError&) {
        return std::nullopt;
    }
}

}  // namespace

void FilmdryForm::BuildZones(int top)
{
    builder_.Add({"zonesGroup", ControlKind::GroupBox, nullptr, kColumnLeft[1], top, kGroupWidth, kZonesHeight,
                  "Zones", kFont, colour::kBlack});
    auto* group = builder_.Find<QWidget>("zonesGroup");
    group->setAccessibleName("Zones");
    zones_ = new ZoneTable(group, kLabelLeft, kFirstRowTop, kGroupWidth - 2 * kLabelLeft, kZoneButtonsTop, kFont);
    zoneFields_ = new ZoneFields(this);
    connect(zones_, &ZoneTable::AddRequested, this, [this] { zones_->AddRow(OvenRow()); });
    connect(zones_, &ZoneTable::Changed, this, [this] {
        if (Zoned()) zoneFields_->Put(zones_->Texts());
    });
}

void FilmdryForm::FollowOvenInZones()
{
    for (const char* key : kOvenKeys)
        connect(Field(key), &QLineEdit::textChanged, this, [this, key] { FollowOven(key); });
}

void FilmdryForm::BuildLineGroup()
{
    const int left = kColumnLeft[2];
    builder_.Add({"lineGroup", ControlKind::GroupBox, nullptr, left, kLineTop, kGroupWidth, kLineHeight,
                  "Coating line", kFont, colour::kBlack});
    builder_.Find<QWidget>("lineGroup")->setAccessibleName("Coating line");
    int i = 0;
    for (const FieldRow& row : kFields)
        if (row.group == Group::Line)
            AddNumberRow("lineGroup", row, RowTop(i++), QString::fromUtf8(row.preset.data(), qsizetype(row.preset.size())));
    fastest_ = new QPushButton("Fastest &line speed…", builder_.Find<QWidget>("lineGroup"));
    fastest_->setObjectName("fastestLineSpeed");
    fastest_->setAccessibleName("Fastest line speed");
    fastest_->setGeometry(kLabelLeft, RowTop(i) - 1, kGroupWidth - 2 * kLabelLeft, kFieldHeight + 2);
    fastest_->setFont(suite::GothicFont(kFont));
    fastest_->setFocusPolicy(Qt::ClickFocus);
    connect(fastest_, &QPushButton::clicked, this, &FilmdryForm::OnFastestLineSpeed);
    // Empty, the oven is at the normal pressure.
    Field("p_ambient")->setPlaceholderText(QString::fromStdString(FigureText(DryingParams{}.p_ambient)));
    // Typed, filled by the search or by a program: a document's texts come
    // without it, and ShowZonesOfDocument follows them.
    connect(Field("line_speed"), &QLineEdit::textChanged, this, &FilmdryForm::OnLineSpeedChanged);
}

std::vector<suite::KeyFields> FilmdryForm::ZoneKeys() const { return zoneFields_->Keys(); }

std::vector<std::string> FilmdryForm::ZonePaths() const { return zoneFields_->Paths(); }

bool FilmdryForm::Zoned() const { return !Field("line_speed")->text().trimmed().isEmpty(); }

DryingParams FilmdryForm::ReadFields() const
{
    const std::size_t zones = Zoned() ? zoneFields_->Rows().size() : 0;
    if (Zoned() && zones == 0)
        throw suite::CalcError(suite::ErrorKind::OutOfDomain, "line_speed needs zones: add at least one zone");
    const auto number = [&](std::string_view key) { return NumberIn(Field(std::string(key).c_str())); };
    // A key without a field reads as not given.
    const auto text = [&](std::string_view key) {
        const QLineEdit* field = Field(std::string(key).c_str());
        return field ? field->text().toStdString() : std::string();
    };
    DryingParams params = ReadParams(number, text, zones);
    ReadFormatTwo(params, number, text, zones);
    return params;
}

QStringList FilmdryForm::OvenRow() const
{
    QStringList row;
    for (const FieldRow& key : kZoneFields) {
        const bool oven = std::find(std::begin(kOvenKeys), std::end(kOvenKeys), key.key) != std::end(kOvenKeys);
        row << (oven ? Field(std::string(key.key).c_str())->text() : QString());
    }
    return row;
}

void FilmdryForm::FollowOven(const char* key)
{
    if (!Zoned() && zones_->Count() == 1) zones_->SetCell(0, key, Field(key)->text());
}

void FilmdryForm::OnLineSpeedChanged()
{
    const bool zoned = Zoned();
    if (zoned && !wasZoned_) {
        // The one zone the Oven's fields gave, of the length that keeps
        // today's run: line_speed·t_end/60.
        const auto speed = MaybeNumber(Field("line_speed")->text());
        const auto tEnd = MaybeNumber(Field("t_end")->text());
        if (zones_->Count() == 1 && zones_->Cell(0, "length").isEmpty() && speed && tEnd && *speed > 0)
            zones_->SetCell(0, "length", QString::fromStdString(FigureText(*speed * *tEnd / 60)));
        ovenTexts_.clear();
        for (const std::string_view key : ZoneReplacedKeys()) {
            QLineEdit* field = Field(std::string(key).c_str());
            ovenTexts_ << field->text();
            field->clear();
        }
        zoneFields_->Put(zones_->Texts());
    } else if (!zoned && wasZoned_) {
        zoneFields_->Put({});
        int k = 0;
        for (const std::string_view key : ZoneReplacedKeys()) {
            // The first zone's air, and the t_end the Oven had.
            const QString zone = zones_->Cell(0, key);
            Field(std::string(key).c_str())->setText(zones_->Count() > 0 && key != "t_end" ? zone : ovenTexts_.value(k));
            ++k;
        }
    }
    wasZoned_ = zoned;
    ShowWhatIsRead();
}

void FilmdryForm::ShowZonesOfDocument()
{
    wasZoned_ = Zoned();
    ovenTexts_.clear();
    if (wasZoned_) {
        // The document's zones replace the Oven's keys, which it lacks: the
        // presets New would show are not its.
        zones_->Show(zoneFields_->Rows());
        for (const std::string_view key : ZoneReplacedKeys()) {
            QLineEdit* field = Field(std::string(key).c_str());
            ovenTexts_ << field->text();
            field->clear();
        }
    } else {
        zones_->Show({OvenRow()});
    }
    ShowWhatIsRead();
}

void FilmdryForm::ShowWhatIsRead()
{
    for (const std::string_view key : ZoneReplacedKeys())
        Field(std::string(key).c_str())->setEnabled(!Zoned() && (!key.starts_with("solvent2_") || SecondSolventOn()));
}

void FilmdryForm::ShowChecks(const DryingParams& params, const DryingResult& result)
{
    QStringList lines;
    for (const std::string& sentence : CheckSentences(params, result)) lines << QString::fromStdString(sentence);
    checks_->setText(lines.join('\n'));
}

}  // namespace filmdry
