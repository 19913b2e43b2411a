#include "fit_data_file.h"

#include <array>
#include <optional>

#include "calc_error.h"
#include "csv_reader.h"
#include "exit_codes.h"
#include "number_text.h"
#include "pair_source.h"

namespace cli {

namespace {

enum Column { kT, kOmega, kD, kSigma, kColumns };

/// Each column's index in the file, from the header.
std::array<std::optional<std::size_t>, kColumns> ReadHeader(const CsvReader& reader, const CsvRecord& header,
                                                             bool& selfDiffusion)
{
    std::array<std::optional<std::size_t>, kColumns> at;
    for (std::size_t c = 0; c < header.size; ++c) {
        const std::string& name = header.cells[c];
        const auto place = [&](const std::string& what) { return reader.Place(header.line, header.columns[c], what); };
        Column column;
        if (name == "T_C") {
            column = kT;
        } else if (name == "omega1") {
            column = kOmega;
        } else if (name == "D_cm2_s" || name == "D1_cm2_s") {
            if (at[kD]) throw application::InputError(place("D_cm2_s and D1_cm2_s: give one of them"));
            column = kD;
            selfDiffusion = name == "D1_cm2_s";
        } else if (name == "sigma_ln_d") {
            column = kSigma;
        } else {
            throw application::InputError(
                place("'" + name + "' is not a column of the fit: T_C, omega1, D_cm2_s or D1_cm2_s, sigma_ln_d"));
        }
        if (at[column]) throw application::InputError(place("the column '" + name + "' is given twice"));
        at[column] = c;
    }
    for (const auto& [column, name] : {std::pair{kT, "T_C"}, std::pair{kOmega, "omega1"}, std::pair{kD, "D_cm2_s"}})
        if (!at[column])
            throw application::InputError(reader.Place(header.line, 1, std::string("the header has no column ") + name +
                                                                           " (T_C,omega1,D_cm2_s[,sigma_ln_d])"));
    return at;
}

}  // namespace

freevol::FitData ReadFitData(const std::string& path)
{
    CsvReader reader(OpenInput(path), InputDisplayName(path));
    CsvRecord record;
    if (!reader.Next(record)) throw application::InputError(reader.DisplayName() + ": no header and no rows");
    freevol::FitData data;
    const auto at = ReadHeader(reader, record, data.selfDiffusion);
    const std::size_t cells = record.size;
    while (reader.Next(record)) {
        if (record.size != cells)
            throw application::InputError(reader.Place(record.line, 1,
                                                        "this row has " + std::to_string(record.size) + " cells, the header " +
                                                            std::to_string(cells)));
        std::array<double, kColumns> value{};
        for (int column = 0; column < kColumns; ++column) {
            if (!at[column]) continue;
            const std::size_t c = *at[column];
            try {
                value[column] = suite::TextToFloat(record.cells[c]);
            } catch (const suite::CalcError& e) {
                throw application::InputError(reader.Place(record.line, record.columns[c], suite::EnglishMessage(e)));
            }
            if (column == kD && !(value[column] > 0.0))
                throw application::InputError(reader.Place(record.line, record.columns[c],
                                                            std::string(data.selfDiffusion ? "D1" : "D") +
                                                                " must be above 0, for its logarithm is fitted"));
        }
        data.T.push_back(value[kT]);
        data.omega1.push_back(value[kOmega]);
        data.D.push_back(value[kD]);
        if (at[kSigma]) data.sigmaLnD.push_back(value[kSigma]);
    }
    if (data.D.empty()) throw application::InputError(reader.DisplayName() + ": no rows");
    return data;
}

}  // namespace cli
