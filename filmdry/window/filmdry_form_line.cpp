#include "filmdry_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

#include "calc_error.h"
#include "drying_plot.h"
#include "filmdry_document.h"
#include "filmdry_fields.h"
#include "form_layout.h"
#include "number_text.h"
#include "suite_fonts.h"
#include "zone_table.h"

// The coating line's side of the drying window: the oven's zones, the line
// speed and the specifications, read into the parameters, and the words
// that say how a run met them.

namespace filmdry {

using namespace form_layout;

namespace {

using suite::ControlKind;
namespace colour = suite::colour;

/// The Oven's fields a zone has, with the zone's member each fills.
struct OvenKey {
    const char* key;
    double Zone::*member;
};
constexpr OvenKey kOvenKeys[] = {
    {"t_air", &Zone::t_air}, {"h_top", &Zone::h_top},   {"h_bottom", &Zone::h_bottom},
    {"k_gas", &Zone::k_gas}, {"p1_air", &Zone::p1_air},
};

/// A field's text as a number (NaN for an empty text when `optional`); the error names the field.
double NumberIn(const QLineEdit* field, bool optional)
{
    const QString text = field->text().trimmed();
    if (optional && text.isEmpty()) return std::nan("");
    try {
        return suite::TextToFloat(field->text().toStdString());
    } catch (const suite::CalcError&) {
        throw suite::CalcError(
            suite::ErrorKind::Conversion,
            QString("%1: “%2” is not a number").arg(field->accessibleName(), field->text()).toStdString());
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
    connect(zones_, &ZoneTable::AddRequested, this, [this] { zones_->AddRow(OvenRow()); });
    for (const OvenKey& oven : kOvenKeys)
        connect(Field(oven.key), &QLineEdit::textChanged, this, [this, key = oven.key] { FollowOven(key); });
}

void FilmdryForm::BuildLineGroup()
{
    const int left = kColumnLeft[2];
    builder_.Add({"lineGroup", ControlKind::GroupBox, nullptr, left, kLineTop, kGroupWidth, kLineHeight,
                  "Coating line", kFont, colour::kBlack});
    builder_.Find<QWidget>("lineGroup")->setAccessibleName("Coating line");
    int i = 0;
    for (const FieldRow& row : kLineFields)
        AddNumberRow("lineGroup", row, RowTop(i++), QString::fromUtf8(row.preset.data(), qsizetype(row.preset.size())));
    fastest_ = new QPushButton("Fastest &line speed…", builder_.Find<QWidget>("lineGroup"));
    fastest_->setObjectName("fastestLineSpeed");
    fastest_->setAccessibleName("Fastest line speed");
    fastest_->setGeometry(kLabelLeft, RowTop(i) - 1, kGroupWidth - 2 * kLabelLeft, kFieldHeight + 2);
    fastest_->setFont(suite::GothicFont(kFont));
    fastest_->setFocusPolicy(Qt::ClickFocus);
    connect(fastest_, &QPushButton::clicked, this, &FilmdryForm::OnFastestLineSpeed);
    connect(Field("line_speed"), &QLineEdit::textEdited, this, &FilmdryForm::OnLineSpeedEdited);
    connect(Field("line_speed"), &QLineEdit::textChanged, this, &FilmdryForm::ShowWhatIsRead);
}

DryingParams FilmdryForm::ReadFields() const
{
    const auto fieldOf = [&](std::string_view key) { return Field(std::string(key).c_str()); };
    DryingParams params = ReadParams([&](std::string_view key) { return NumberIn(fieldOf(key), false); },
                                     [&](std::string_view key) { return fieldOf(key)->text().toStdString(); });
    params.line_speed = NumberIn(Field("line_speed"), true);
    params.p_ambient = NumberIn(Field("p_ambient"), false);
    params.web_width_m = NumberIn(Field("web_width_m"), true);
    params.spec_ppm = NumberIn(Field("spec_ppm"), true);
    params.spec_mg_m2 = NumberIn(Field("spec_mg_m2"), true);
    params.t_substrate_max = NumberIn(Field("t_substrate_max"), true);
    // No line speed: no zones, the Oven's air for t_end as ever.
    if (!std::isnan(params.line_speed)) params.zones = zones_->Read();
    return params;
}

QStringList FilmdryForm::OvenRow() const
{
    QStringList row;
    for (int c = 0; c < 6; ++c) row << QString();
    for (const OvenKey& oven : kOvenKeys) row[ZoneTable::ColumnOf(oven.member)] = Field(oven.key)->text();
    return row;
}

void FilmdryForm::FollowOven(const char* key)
{
    if (!Field("line_speed")->text().trimmed().isEmpty() || zones_->Count() != 1) return;
    for (const OvenKey& oven : kOvenKeys)
        if (std::string_view(oven.key) == key) zones_->SetCell(0, oven.member, Field(key)->text());
}

void FilmdryForm::OnLineSpeedEdited()
{
    // The one zone the Oven's fields gave, of the length that keeps today's
    // run: line_speed·t_end/60.
    if (zones_->Count() != 1 || !zones_->Cell(0, &Zone::length).isEmpty()) return;
    try {
        const double speed = suite::TextToFloat(Field("line_speed")->text().toStdString());
        const double tEnd = suite::TextToFloat(Field("t_end")->text().toStdString());
        if (speed > 0 && tEnd > 0) zones_->SetCell(0, &Zone::length, QString::fromStdString(FigureText(speed * tEnd / 60)));
    } catch (const suite::CalcError&) {
        // Not a number yet: the length waits for one.
    }
}

void FilmdryForm::ShowWhatIsRead()
{
    const bool zoned = !Field("line_speed")->text().trimmed().isEmpty();
    for (const char* key : kZonedKeys) Field(key)->setEnabled(!zoned);
}

void FilmdryForm::ShowChecks(const DryingParams& params, const DryingResult& result)
{
    QStringList lines;
    for (const std::string& sentence : CheckSentences(params, result)) lines << QString::fromStdString(sentence);
    checks_->setText(lines.join('\n'));
}

}  // namespace filmdry
