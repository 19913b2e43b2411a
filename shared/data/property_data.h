#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The suite's property data: solvents, polymers and solvent–polymer pairs,
// every number with its unit (at the end of its key) and its source. The
// shipped file is data/properties.toml; a user's own file adds rows or
// replaces them by name.

namespace suite::data {

/// A property file that cannot be used, or a name that is not in the data.
/// The message is the whole line the user sees: "<path>:<line>:<column>:
/// <what>" for a fault in a file.
class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& message) : std::runtime_error(message) {}
};

/// One number of a row.
struct Value {
    double value;
    std::string text;    ///< as written in the file, or as computed ("92.141"): what a field shows
    std::string source;  ///< the key of its citation in PropertyData::sources
    std::string note;    ///< how a computed value was found; empty for a value from the file
};

using TextMap = std::map<std::string, std::string, std::less<>>;

/// One row of the solvents, the polymers or the pairs.
struct Row {
    std::string name;                     ///< a pair's is "<solvent>/<polymer>"
    std::vector<std::string> otherNames;  ///< "MEK", "THF": found by these too
    TextMap texts;                        ///< cas, formula; a pair's solvent and polymer
    std::map<std::string, Value, std::less<>> values;  ///< by key: "density_g_cm3"
    TextMap places;                       ///< "<path>:<line>:<column>" of each key, and "" of the row

    const Value* Find(std::string_view key) const;
    const std::string* Text(std::string_view key) const;
    /// The place of `key` in its file, or of the row when it has no such key.
    const std::string& Place(std::string_view key = "") const;
};

struct PropertyData {
    std::vector<Row> solvents;
    std::vector<Row> polymers;
    std::vector<Row> pairs;
    TextMap sources;  ///< the citation of each source key
};

/// The unit of a value's key as the listing shows it ("g/cm3", "°C", "-").
std::string_view UnitOf(std::string_view key);

/// Parses one property file: `format = 1`, [sources], [[solvents]],
/// [[polymers]] and [[pairs]]. Each row is checked on its own against the
/// schema: known keys, numbers within their plausible ranges, the keys each
/// group of values needs, and a source for every group that has a value.
/// Throws DataError naming `displayPath`, line and column of the fault
/// earliest in the file.
PropertyData Parse(std::string_view source, const std::string& displayPath);

/// `shipped` with `user`'s rows and sources over it: a user row replaces the
/// row of the same name (a pair the pair of the same solvent and polymer),
/// or is added; `user` may not name two of its rows alike (as lookups match
/// names). Then checks what spans rows and completes them: every source
/// cited exists, no two rows share a name, each Antoine set gives its row's
/// normal boiling point within 1.0 °C, a pair names a known solvent and
/// polymer (with their free-volume sets when it has one); adds each
/// solvent's M (m_g_mol) from its formula, and a pair's M2j from its ξ.
/// Throws DataError at the row or key at fault.
PropertyData Combine(const PropertyData& shipped, const PropertyData& user = {});

/// The data as the programs use them, and what became of the user's file.
struct LoadedData {
    PropertyData data;
    std::string userFileError;  ///< why the user's rows were left out; empty when they were used or there are none
};

/// Reads the shipped file, and over it the user's file when `userPath` names
/// one that exists. A user file that cannot be read or used is left out, with
/// its one message in userFileError. Throws DataError when the shipped file
/// cannot be read or used.
LoadedData LoadFiles(const std::string& shippedPath, const std::string& userPath);

/// The row of `name` (its name or another name, case ignored). Throws
/// DataError listing the near names when there is none:
/// `No solvent is named "tolune"; did you mean "toluene"?`
const Row& FindSolvent(const PropertyData& data, std::string_view name);
const Row& FindPolymer(const PropertyData& data, std::string_view name);
/// The pair of "<solvent>/<polymer>", each by any of its names.
const Row& FindPair(const PropertyData& data, std::string_view solventSlashPolymer);

/// Whether `name` is the row's name or one of its other names, case ignored.
bool IsNamed(const Row& row, std::string_view name);

/// The names of `rows` near `name`: the same but for a few letters, or
/// containing it; nearest first, at most five.
std::vector<std::string> NearNames(const std::vector<Row>& rows, std::string_view name);

/// The temperature [°C] at which log10 p [mmHg] = A − B/(C + T) gives 760 mmHg.
double NormalBoilingPoint(double A, double B, double C);

/// The first solvent whose Antoine constants are exactly A, B and C, or nullptr.
const Row* FindByAntoine(const PropertyData& data, double A, double B, double C);

/// Empty when T [°C] lies within the range `solvent`'s Antoine constants were
/// fitted on (or it has none); else the warning: "150.20 °C is above the
/// range of toluene's Antoine constants (13.29 to 136.46 °C)"; it has no
/// comma, so that a CSV status cell holds it unquoted.
std::string AntoineRangeWarning(const Row& solvent, double T);

/// Empty when T [°C] and the polymer's volume fraction phi2 lie within the
/// range `pair`'s χ was measured over (or it has none); else the warning for
/// each that does not, joined by "; ": "50.00 °C is above the range of
/// toluene/polystyrene's chi (22 °C)", "phi2 0.9000 is above the range of
/// toluene/polystyrene's chi (phi2 0.2 to 0.6)". It has no comma either.
std::string ChiRangeWarning(const Row& pair, double T, double phi2);

}  // namespace suite::data
