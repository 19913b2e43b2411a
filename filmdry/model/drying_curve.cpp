/*
 * Reads a measured drying curve from a text table and computes the same quantity from a model run,
 * so that the two can be compared point by point. ParseDryingCurve lets ReadHeader find the
 * columns and the quantity first, then checks each row against them. ModelCurve runs the model at
 * given times and converts its rows with CurveValue. CurveValueFault holds the allowed range of
 * each quantity, for parsed tables and for curves handed directly to a fit.
 */
#include "drying_curve.h"

#include <array>
#include <optional>

#include "calc_error.h"
#include "data_table_text.h"

namespace filmdry {

namespace {

using suite::fit::Cell;
using suite::fit::FitInputError;
using suite::fit::TablePlaces;

constexpr double kGPerM2PerGPerCm2 = 1e4;
constexpr double kCmPerMicrometre = 1e-4;

// The values index the arrays of a header and a row; kColumns is both their length and the mark
// for a name that matched nothing.
enum Column { kTime, kValue, kSigma, kColumns };

// A new quantity needs an entry here, or its column name is refused, and a case in CurveColumn,
// CurveValueFault, CurveValue and the plot's AxisName.
constexpr CurveQuantity kQuantities[] = {CurveQuantity::Mass, CurveQuantity::Residual, CurveQuantity::Omega1Mean};

std::array<std::optional<std::size_t>, kColumns> ReadHeader(const std::vector<Cell>& header, std::size_t line,
                                                             const TablePlaces& places, CurveQuantity& quantity)
{
    std::array<std::optional<std::size_t>, kColumns> at;
    for (std::size_t c = 0; c < header.size(); ++c) {
        const std::string name(header[c].text);
        Column column = kColumns;
        if (name == "t_s") column = kTime;
        if (name == "sigma") column = kSigma;
        for (const CurveQuantity q : kQuantities) {
            if (name != CurveColumn(q)) continue;
            // Catches a second quantity as well as the same one repeated, so the duplicate test
            // further down serves t_s and sigma.
            if (at[kValue])
                places.Refuse(line, header[c].column,
                              "mass_g_m2, residual_g_per_g and omega1_mean: give one of them");
            column = kValue;
            quantity = q;
        }
        if (column == kColumns)
            places.Refuse(line, header[c].column,
                          "'" + name + "' is not a column of a drying curve: t_s, mass_g_m2, residual_g_per_g or "
                                       "omega1_mean, sigma");
        if (at[column]) places.Refuse(line, header[c].column, "the column '" + name + "' is given twice");
        // Columns may come in any order: sigma,t_s,mass_g_m2 gives time 1, value 2 and sigma 0.
        // This counts on Refuse not returning, as kColumns would index past the array.
        at[column] = c;
    }
    if (!at[kTime]) places.Refuse(line, 1, "the header has no column t_s (t_s,mass_g_m2[,sigma])");
    if (!at[kValue])
        places.Refuse(line, 1, "the header has no column mass_g_m2, residual_g_per_g or omega1_mean");
    return at;
}

}  // namespace

std::string_view CurveColumn(CurveQuantity quantity)
{
    switch (quantity) {
    case CurveQuantity::Mass:
        return "mass_g_m2";
    case CurveQuantity::Residual:
        return "residual_g_per_g";
    case CurveQuantity::Omega1Mean:
        return "omega1_mean";
    }
    return "";
}

std::string CurveValueFault(CurveQuantity quantity, double value)
{
    // An empty text means the value is allowed. The conditions state what is accepted, so NaN
    // fails each of them.
    switch (quantity) {
    case CurveQuantity::Mass:
        return value > 0.0 ? "" : "mass_g_m2 must be above 0";
    case CurveQuantity::Residual:
        return value >= 0.0 ? "" : "residual_g_per_g must be at least 0";
    case CurveQuantity::Omega1Mean:
        return value >= 0.0 && value < 1.0 ? "" : "omega1_mean must be at least 0 and below 1";
    }
    return "";
}


DryingCurve ParseDryingCurve(std::string_view text, const std::string& name)
{
    const TablePlaces places(name);
    DryingCurve curve;
    std::array<std::optional<std::size_t>, kColumns> at;
    const auto readHeader = [&](const std::vector<Cell>& names, std::size_t line) {
        at = ReadHeader(names, line, places, curve.quantity);
    };
    const auto readRow = [&](const std::vector<Cell>& rowCells, std::size_t line) {
        std::array<double, kColumns> value{};
        // Goes in the order of the enum, not of the file, so a bad time is reported before a bad
        // value in the same row.
        for (int column = 0; column < kColumns; ++column) {
            if (!at[column]) continue;
            const Cell& cell = rowCells[*at[column]];
            const double v = value[column] = suite::fit::NumberCell(cell, line, places);
            if (column == kTime && !(v >= (curve.t.empty() ? 0.0 : curve.t.back())))
                places.Refuse(line, cell.column,
                              curve.t.empty() ? "t_s must be at least 0" : "t_s must not fall from the row before");
            if (column == kValue && !CurveValueFault(curve.quantity, v).empty())
                places.Refuse(line, cell.column, CurveValueFault(curve.quantity, v));
            if (column == kSigma && !(v > 0.0)) places.Refuse(line, cell.column, "sigma must be above 0");
        }
        // Appended only after the whole row has passed, so curve.t.back() above is the previous
        // row's time and the columns stay of one length. Sigma is filled for every row or for
        // none.
        curve.t.push_back(value[kTime]);
        curve.value.push_back(value[kValue]);
        if (at[kSigma]) curve.sigma.push_back(value[kSigma]);
    };
    suite::fit::ReadTable(text, places, readHeader, readRow);
    if (curve.t.empty()) throw FitInputError(name + ": no rows");
    return curve;
}

double PolymerPerArea(const DryingParams& p)
{
    const double v1 = p.omega1 / p.rho_s;
    const double v2 = HasSecondSolvent(p) ? p.solvent2_omega / p.solvent2_rho : 0.0;
    const double v3 = (1.0 - p.omega1 - p.solvent2_omega) / p.rho_p;
    // Mass fractions over densities add up to the volume of one gram of mixture. With omega1 =
    // 0.8, both densities giving v1 = 1.0 and v3 = 0.2, and no second solvent, this is 0.2 / 1.2 =
    // 0.167 g/cm³; a 120 µm film then holds 20 g/m² of polymer.
    const double polymerPerVolume = (1.0 - p.omega1 - p.solvent2_omega) / (v1 + v2 + v3);  // [g/cm³]
    return p.thickness * kCmPerMicrometre * polymerPerVolume * kGPerM2PerGPerCm2;
}

double CurveValue(CurveQuantity quantity, const DryingParams& params, const DryingRow& row)
{
    switch (quantity) {
    case CurveQuantity::Mass:
        // `residual` is every solvent's per polymer.
        return PolymerPerArea(params) * (1.0 + row.residual);
    case CurveQuantity::Residual:
        return row.residual;
    case CurveQuantity::Omega1Mean:
        return row.omega1Mean;
    }
    return 0.0;
}

DryingNumerics FitNumerics()
{
    DryingNumerics numerics;
    // The fit differences whole runs whose keys differ slightly, and integration error is divided
    // by that small step; looser tolerances would show up as noise in the Jacobian.
    numerics.relativeTolerance = 1e-9;
    numerics.absoluteTolerance = 1e-11;
    numerics.temperatureTolerance = 1e-9;
    return numerics;
}

bool ModelCurve(const DryingParams& params, CurveQuantity quantity, std::span<const double> times,
                std::span<double> values, const Progress& progress, const DryingNumerics& numerics)
{
    DryingResult run;
    try {
        Validate(params);
        run = RunDrying(params, times, {}, numerics, progress);
    } catch (const suite::CalcError&) {
        return false;
    }
    // Row i is paired with times[i], so a run that stopped early or has another number of rows
    // counts as no curve. `values` is written only after this test and must have room for every
    // time.
    if (run.status != RunStatus::Completed || run.rows.size() != times.size()) return false;
    for (std::size_t i = 0; i < times.size(); ++i) values[i] = CurveValue(quantity, params, run.rows[i]);
    return true;
}

}  // namespace filmdry
