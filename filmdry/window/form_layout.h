#pragma once

#include <QString>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "drying_summary.h"
#include "filmdry_fields.h"

// Where the drying window's controls sit: its groups of fields in three
// columns (the first in two tabs: solvent 1 with the polymer, and solvent 2),
// the oven's zones, the coating line's fields, the results, the progress bar,
// the run's texts and the buttons.

namespace filmdry::form_layout {

inline constexpr int kFont = 12;
// Each group is a column of rows: the label with its unit, then the field.
// One label a row rather than two: each control costs start-up time.
inline constexpr int kGroupWidth = 296, kFirstRowTop = 22, kRowPitch = 24, kGroupPadding = 6;
inline constexpr int kLabelLeft = 10, kFieldLeft = 206, kFieldWidth = 80, kFieldHeight = 20;
// Labels get their size rather than measuring their text: each text is then
// laid out once, as it is painted.
inline constexpr int kLabelWidth = kFieldLeft - kLabelLeft - 4;
inline constexpr int kChoiceLeft = kFieldLeft - 40;  ///< the combo box: wider than a field
inline constexpr int kMaterialLeft = 90;             ///< the solvent's and polymer's boxes: long names
inline constexpr int kResultLeft = 170, kResultWidth = 116;  ///< results: "not within t_end" fits
inline constexpr int kColumnLeft[] = {8, 312, 616};
inline constexpr int kGap = 8;
inline constexpr int kProgressSteps = 1000;
inline constexpr int kProgressIntervalMs = 50;

struct FieldGroup {
    const char* name;
    const char* title;
    int column;
    Group group;
    /// The box above the rows that fills them from the property data (its
    /// label and document key are the group's name row's), and the worked
    /// example's substance.
    const char* materialBox = nullptr;
    const char* workedExample = nullptr;
};

inline constexpr FieldGroup kGroups[] = {
    // The worked example is toluene in polystyrene (see PresetTexts).
    {"solventGroup", "Solvent", 0, Group::Solvent, "solventName", "toluene"},
    {"polymerGroup", "Polymer and pair", 0, Group::Polymer, "polymerName", "polystyrene"},
    {"filmGroup", "Film and substrate", 1, Group::Film},
    {"ovenGroup", "Oven", 1, Group::Oven},
    {"diffusionGroup", "Diffusion", 1, Group::Diffusion},
    {"runGroup", "Run", 2, Group::Run},
};

/// The combo box's items and the document's text of each.
inline constexpr const char* kModelItems[] = {"Free volume", "Constant"};
inline constexpr const char* kModelTexts[] = {"free-volume", "constant"};

/// The result displays: name, label, unit and the figure each shows.
struct ResultRow {
    const char* name;
    std::string_view label;
    Unit unit;
    std::string (*figure)(const DryingSummary& summary, const DryingResult& result);
};
/// A figure of the run's last row, empty where it has none (NaN).
inline std::string LastRowFigure(const DryingResult& result, double DryingRow::*member)
{
    const double value = result.rows.empty() ? std::numeric_limits<double>::quiet_NaN() : result.rows.back().*member;
    return std::isnan(value) ? std::string() : FigureText(value);
}
inline constexpr ResultRow kResults[] = {
    {"dryTime", "Dry time", unit::kSecond, [](const DryingSummary& s, const DryingResult&) { return s.dryTime; }},
    {"omega1End", "Mean ω1 at t_end", unit::kDimensionless,
     [](const DryingSummary& s, const DryingResult&) { return s.omega1Mean; }},
    {"residualEnd", "Residual at t_end", unit::kGramPerGram,
     [](const DryingSummary& s, const DryingResult&) { return s.residual; }},
    {"thicknessEnd", "Thickness at t_end", unit::kMicrometre,
     [](const DryingSummary& s, const DryingResult&) { return s.thickness; }},
    {"residualPpmEnd", "Residual at t_end", unit::kPpm,
     [](const DryingSummary&, const DryingResult& r) { return LastRowFigure(r, &DryingRow::residualPpm); }},
    {"residualMgM2End", "Residual at t_end", unit::kMgPerM2,
     [](const DryingSummary&, const DryingResult& r) { return LastRowFigure(r, &DryingRow::residualMgM2); }},
    {"skinIndexEnd", "Skin index at t_end", unit::kDimensionless,
     [](const DryingSummary&, const DryingResult& r) { return LastRowFigure(r, &DryingRow::skinIndex); }},
    {"blisterMarginPeak", "Peak blister margin", unit::kDimensionless,
     [](const DryingSummary&, const DryingResult& r) { return FigureText(r.peakBlisterMargin); }},
};

constexpr int GroupHeight(std::size_t rows) { return kFirstRowTop + int(rows) * kRowPitch + kGroupPadding; }
constexpr int RowTop(int row) { return kFirstRowTop + row * kRowPitch; }

// The first column's tabs above its groups: Solvent 1 and the polymer, or
// Solvent 2 with its figures. A fourth column would make the window wider
// than a 1440-pixel screen leaves beside the plot.
inline constexpr int kTabBarHeight = 26;
inline constexpr int kFirstColumnTop = kGap + kTabBarHeight;

/// Solvent 2's number rows: every key of its group but the name, which its box shows.
constexpr std::size_t Solvent2NumberRows()
{
    std::size_t rows = 0;
    for (const FieldRow& field : kFields)
        if (field.group == Group::Solvent2 && field.role == Role::Number) ++rows;
    return rows;
}
/// The Solvent 2 group: the switch, the Solvent box, then its numbers.
inline constexpr int kSolvent2Height = GroupHeight(Solvent2NumberRows() + 2);
/// Solvent 2's figures, under its group: a blend's run shows them beside
/// the Results group's, which stay solvent 1's and the film's.
inline constexpr ResultRow kSolvent2Results[] = {
    {"omega2End", "Mean ω2 at t_end", unit::kDimensionless,
     [](const DryingSummary&, const DryingResult& r) { return LastRowFigure(r, &DryingRow::omega2Mean); }},
    {"omega2SurfaceEnd", "Surface ω2 at t_end", unit::kDimensionless,
     [](const DryingSummary&, const DryingResult& r) { return LastRowFigure(r, &DryingRow::omega2Surface); }},
    {"residual2PpmEnd", "Solvent 2 at t_end", unit::kPpm,
     [](const DryingSummary&, const DryingResult& r) { return LastRowFigure(r, &DryingRow::residual2Ppm); }},
    {"residual2MgM2End", "Solvent 2 at t_end", unit::kMgPerM2,
     [](const DryingSummary&, const DryingResult& r) { return LastRowFigure(r, &DryingRow::residual2MgM2); }},
};
inline constexpr int kSolvent2ResultsTop = kFirstColumnTop + kSolvent2Height + kGap;

// The Zones group under the Oven group: the table, then its buttons.
inline constexpr int kZonesHeight = 196;
inline constexpr int kZoneButtonsTop = kZonesHeight - kGroupPadding - 22;

// The Coating line group under the Run group: its fields (an empty line
// speed: no zones, the Oven's air for t_end), then the search's button.
inline constexpr int kLineTop = kGap + GroupHeight(RowsIn(Group::Run)) + kGap;
/// The coating line's rows: its keys came with format 2, so RowsIn leaves
/// them out, but this group shows them all.
constexpr std::size_t LineRows()
{
    std::size_t rows = 0;
    for (const FieldRow& field : kFields)
        if (field.group == Group::Line) ++rows;
    return rows;
}
inline constexpr int kLineHeight = GroupHeight(LineRows() + 1);
// The results' group, progress bar, the run's texts and buttons in the third column.
inline constexpr int kResultsTop = kLineTop + kLineHeight + kGap;
inline constexpr int kProgressTop = kResultsTop + GroupHeight(std::size(kResults)) + kGap;
inline constexpr int kRunTextTop = kProgressTop + kFieldHeight + 2 + kGap;
// The first column is the tallest; the buttons end where it ends.
inline constexpr int kClientHeight =
    kFirstColumnTop + GroupHeight(RowsIn(Group::Solvent) + 1) + kGap + GroupHeight(RowsIn(Group::Polymer) + 1) + kGap;
static_assert(kSolvent2ResultsTop + GroupHeight(std::size(kSolvent2Results)) + kGap <= kClientHeight,
              "solvent 2's tab fits the first column");
inline constexpr int kClientWidth = kColumnLeft[2] + kGroupWidth + kGap;
inline constexpr int kButtonWidth = 94, kButtonHeight = 32;
inline constexpr int kButtonTop = kClientHeight - kGap - kButtonHeight;
inline constexpr int kRunTextHeight = kButtonTop - kGap - kRunTextTop;

/// A field's label and what a screen reader calls it: "Wet thickness [µm]".
inline QString LabelText(std::string_view label, Unit unit)
{
    const QString text = QString::fromUtf8(label.data(), qsizetype(label.size()));
    const std::string_view shown = unit.shown;
    return shown.empty() ? text : text + " [" + QString::fromUtf8(shown.data(), qsizetype(shown.size())) + "]";
}
inline QString LabelText(const FieldRow& row) { return LabelText(row.label, row.unit); }

}  // namespace filmdry::form_layout
