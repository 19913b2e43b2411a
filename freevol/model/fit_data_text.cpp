#include "fit_data_text.h"

#include <array>
#include <optional>

#include "calc_error.h"
#include "data_table_text.h"
#include "number_text.h"

namespace freevol {

namespace {

enum Column { kT, kOmega, kD, kSigma, kColumns };

using suite::fit::Cell;
using suite::fit::DelimiterOf;
using suite::fit::SplitLine;

class Places {
public:
    explicit Places(const std::string& name) : name_(name) {}
    [[noreturn]] void Refuse(std::size_t line, std::size_t column, const std::string& what) const
    {
        throw FitInputError(name_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what);
    }

private:
    const std::string& name_;
};

std::array<std::optional<std::size_t>, kColumns> ReadHeader(const std::vector<Cell>& header, std::size_t line,
                                                             const Places& places, bool& selfDiffusion)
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
            if (at[kD]) places.Refuse(line, header[c].column, "D_cm2_s and D1_cm2_s: give one of them");
            column = kD;
            selfDiffusion = name == "D1_cm2_s";
        } else if (name == "sigma_ln_d") {
            column = kSigma;
        } else {
            places.Refuse(line, header[c].column,
                          "'" + name + "' is not a column of the fit: T_C, omega1, D_cm2_s or D1_cm2_s, sigma_ln_d");
        }
        if (at[column]) places.Refuse(line, header[c].column, "the column '" + name + "' is given twice");
        at[column] = c;
    }
    for (const auto& [column, name] : {std::pair{kT, "T_C"}, std::pair{kOmega, "omega1"}, std::pair{kD, "D_cm2_s"}})
        if (!at[column])
            places.Refuse(line, 1, std::string("the header has no column ") + name + " (T_C,omega1,D_cm2_s[,sigma_ln_d])");
    return at;
}

}  // namespace

FitData ParseFitData(std::string_view text, const std::string& name)
{
    const Places places(name);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    FitData data;
    std::array<std::optional<std::size_t>, kColumns> at;
    std::size_t cells = 0, line = 0, start = 0;
    char delimiter = ',';
    bool header = true;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view row = text.substr(start, end - start);
        start = end + 1;
        ++line;
        if (row.ends_with('\r')) row.remove_suffix(1);
        if (row.empty() || row.starts_with('#')) continue;
        if (header) {
            delimiter = DelimiterOf(row);
            const std::vector<Cell> names = SplitLine(row, delimiter);
            at = ReadHeader(names, line, places, data.selfDiffusion);
            cells = names.size();
            header = false;
            continue;
        }
        const std::vector<Cell> rowCells = SplitLine(row, delimiter);
        if (rowCells.size() != cells)
            places.Refuse(line, 1, "this row has " + std::to_string(rowCells.size()) + " cells, the header " +
                                       std::to_string(cells));
        std::array<double, kColumns> value{};
        for (int column = 0; column < kColumns; ++column) {
            if (!at[column]) continue;
            const Cell& cell = rowCells[*at[column]];
            try {
                value[column] = suite::TextToFloat(cell.text);
            } catch (const suite::CalcError& e) {
                places.Refuse(line, cell.column, suite::EnglishMessage(e));
            }
            if (column == kD && !(value[column] > 0.0))
                places.Refuse(line, cell.column,
                              std::string(data.selfDiffusion ? "D1" : "D") + " must be above 0, for its logarithm is fitted");
        }
        data.T.push_back(value[kT]);
        data.omega1.push_back(value[kOmega]);
        data.D.push_back(value[kD]);
        if (at[kSigma]) data.sigmaLnD.push_back(value[kSigma]);
    }
    if (header) throw FitInputError(name + ": no header and no rows");
    if (data.D.empty()) throw FitInputError(name + ": no rows");
    return data;
}

}  // namespace freevol
