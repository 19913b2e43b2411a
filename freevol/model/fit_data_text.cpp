/*
 * Reads a delimited table of measurements into FitData. ReadTable drives two callbacks that share
 * state: the header callback records where each known column stands and whether D means D1, and
 * the row callback uses both, so the header must come first. Refusals carry the line and column of
 * the offending cell.
 */
#include "fit_data_text.h"

#include <array>
#include <optional>

#include "data_table_text.h"

namespace freevol {

namespace {

// The values index the arrays below; kColumns must stay last, as it is their size.
enum Column { kT, kOmega, kD, kSigma, kColumns };

using suite::fit::Cell;
using suite::fit::TablePlaces;

std::array<std::optional<std::size_t>, kColumns> ReadHeader(const std::vector<Cell>& header, std::size_t line,
                                                             const TablePlaces& places, bool& selfDiffusion)
{
    std::array<std::optional<std::size_t>, kColumns> at;
    for (std::size_t c = 0; c < header.size(); ++c) {
        const std::string name(header[c].text);
        Column column;
        if (name == "T_C") {
            column = kT;
        } else if (name == "omega1") {
            column = kOmega;
        } else if (name == "D_cm2_s" || name == "D1_cm2_s") {
            // Tested before the general duplicate check, so a second D column of either name gets
            // this message.
            if (at[kD]) places.Refuse(line, header[c].column, "D_cm2_s and D1_cm2_s: give one of them");
            column = kD;
            selfDiffusion = name == "D1_cm2_s";
        } else if (name == "sigma_ln_d") {
            column = kSigma;
        } else {
            // Refuse has to throw, since column has no value on this path.
            places.Refuse(line, header[c].column,
                          "'" + name + "' is not a column of the fit: T_C, omega1, D_cm2_s or D1_cm2_s, sigma_ln_d");
        }
        if (at[column]) places.Refuse(line, header[c].column, "the column '" + name + "' is given twice");
        at[column] = c;
    }
    // sigma_ln_d is not in this list because it is optional; its entry then stays empty.
    for (const auto& [column, name] : {std::pair{kT, "T_C"}, std::pair{kOmega, "omega1"}, std::pair{kD, "D_cm2_s"}})
        if (!at[column])
            places.Refuse(line, 1, std::string("the header has no column ") + name + " (T_C,omega1,D_cm2_s[,sigma_ln_d])");
    return at;
}

}  // namespace

FitData ParseFitData(std::string_view text, const std::string& name)
{
    const TablePlaces places(name);
    FitData data;
    std::array<std::optional<std::size_t>, kColumns> at;
    const auto readHeader = [&](const std::vector<Cell>& names, std::size_t line) {
        at = ReadHeader(names, line, places, data.selfDiffusion);
    };
    const auto readRow = [&](const std::vector<Cell>& rowCells, std::size_t line) {
        std::array<double, kColumns> value{};
        for (int column = 0; column < kColumns; ++column) {
            if (!at[column]) continue;
            // Cells are found by the header's order: with "omega1,T_C,D_cm2_s", T comes from cell
            // 1 and omega1 from cell 0. A row therefore needs as many cells as the header.
            const Cell& cell = rowCells[*at[column]];
            value[column] = suite::fit::NumberCell(cell, line, places);
            if (column == kD && !(value[column] > 0.0))
                places.Refuse(line, cell.column,
                              std::string(data.selfDiffusion ? "D1" : "D") + " must be above 0, for its logarithm is fitted");
        }
        data.T.push_back(value[kT]);
        data.omega1.push_back(value[kOmega]);
        data.D.push_back(value[kD]);
        // Without the column sigmaLnD stays empty, which CheckData accepts as errors not known.
        if (at[kSigma]) data.sigmaLnD.push_back(value[kSigma]);
    };
    suite::fit::ReadTable(text, places, readHeader, readRow);
    if (data.D.empty()) throw FitInputError(name + ": no rows");
    return data;
}

}  // namespace freevol
