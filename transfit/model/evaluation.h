#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The evaluation behind "OK 1" and "OK 2": field texts in, a checked, fitted
// and recalculated data set and its results file out.

namespace transfit {

constexpr int kGridRows = 40;     ///< rows of the data grid
constexpr int kCoefficients = 7;  ///< F5 ... F11
constexpr int kMinimumRows = 11;  ///< fewest rows a fit of seven terms accepts

/// The messages that end an evaluation.
extern const char* const kCountNotSpecified;  ///< the count is no integer
extern const char* const kCountTooSmall;      ///< fewer than kMinimumRows rows
extern const char* const kRowNotANumber;      ///< a row's ω or D is no number
extern const char* const kRowOutOfRange;      ///< a row fails IsMeasurableRow
extern const char* const kNotSolvable;        ///< the normal equations have no solution

/// Whether a row may be fitted: ω of 0 or more and D above 0 (NaN fails).
bool IsMeasurableRow(double omega, double d);

/// The rows a "Number of Data Set:" text counts, as OK reads it: an integer
/// of which only the low 8 bits are kept, so that 267 and -245 count 11 rows
/// and 256 none. nullopt for a text that is empty or no integer.
std::optional<int> CountedRows(const std::string& countText);

/// The texts of the window's fields, exactly as typed.
struct EvaluationTexts {
    std::string count;                          ///< "Number of Data Set:"
    std::array<std::string, kGridRows> omega;   ///< grid column 1, rows 1-40
    std::array<std::string, kGridRows> dValue;  ///< the set's D column, rows 1-40
    std::string dConst;                         ///< the set's Dconst
    std::string omegaG;                         ///< the set's ωg
    std::string fileName;                       ///< "Save File Name"
};

/// One evaluated data set, as the results file reads it. Rows 1..Count are
/// at indices 0..Count-1.
struct DataSetResult {
    std::uint8_t Count = 0;                            ///< number of rows n, 11 to 40
    std::array<double, kGridRows> Omega{};             ///< ω as entered, not shifted [-]
    std::array<double, kGridRows> DMeasured{};         ///< measured D [cm²/s]
    std::array<double, kGridRows> DCalc{};             ///< recalculated D [cm²/s]
    std::array<double, kGridRows> Deviation{};         ///< (ln D - ln Dcalc)/ln D [%]
    std::array<double, kCoefficients> Coefficients{};  ///< F5, F6, ..., F11
};

/// The results block of one data set.
struct SetResults {
    double dConst = 0;                                 ///< [cm²/s]
    double omegaG = 0;                                 ///< [-]
    std::array<double, kCoefficients> coefficients{};  ///< F5 ... F11
    std::array<double, kGridRows> dCalc{};             ///< [cm²/s]
    std::array<double, kGridRows> deviation{};         ///< [%]
};

/// The numbers of a window's evaluations, kept by its form. Both sets share
/// the count, the ω column and the latest file name; each set has its own D
/// column and results block, which an evaluation of the other set leaves as
/// they were.
struct EvaluationState {
    std::uint8_t count = 0;
    std::array<double, kGridRows> omega{};
    std::string latestFileName;
    std::array<std::array<double, kGridRows>, 2> dMeasured{};  ///< set 1, set 2
    std::array<SetResults, 2> results{};                       ///< set 1, set 2
    unsigned evaluations = 0;  ///< evaluations that ended in a fitted, recalculated set
    int latestSet = 0;         ///< the set of the latest of them (1 or 2); 0 before the first
};

/// Checks, fits and recalculates data set `setNumber` (1 or 2) into `state`,
/// writing and showing nothing. Returns the message that ends it (a bad count
/// or row, an unsolvable fit), or an empty text when `result` holds the
/// evaluated set. A bad Dconst or ωg text and a floating-point fault leave as
/// suite::CalcError.
std::string EvaluateSet(int setNumber, const EvaluationTexts& texts, EvaluationState& state, DataSetResult& result);

/// What "OK 1" or "OK 2" came to before its report is written.
struct Evaluated {
    std::string message;     ///< what ended it (a bad count or row, an unsolvable fit); empty when evaluated
    DataSetResult result;    ///< the evaluated set, when no message ended it
    std::string reportName;  ///< the file name of its report
};

/// Evaluates data set `setNumber` (1 or 2) into `state` and names its
/// report; writes and shows nothing (the window writes the report, see
/// WriteResultsFile). A bad Dconst or ωg text and a floating-point fault
/// leave as suite::CalcError, with no report named and `state` holding what
/// was read before it.
Evaluated EvaluateDataSet(int setNumber, const EvaluationTexts& texts, EvaluationState& state);

/// The results file's name: the name text cut to 255 characters, less its
/// last 4 characters, with "_1" or "_2" and ".txt" appended, cut to 255
/// characters ("result.txt" gives "result_1.txt", "abc" gives "_1.txt").
std::string DeriveResultFileName(const std::string& nameText, int setNumber);

/// The first 255 characters (not bytes) of a UTF-8 text.
std::string CutToCharacters(const std::string& text, std::size_t characters = 255);

}  // namespace transfit
