/*
 * Turns the typed texts of one data set into a fitted set and a report name. EvaluateDataSet calls
 * EvaluateSet, which reads the count, Dconst and ωg, then the rows, and passes the numbers to the
 * fit and the recalculation. Values go into the caller's EvaluationState as they are read, so an
 * evaluation that ends early leaves part of its input there. The result, the evaluation counter
 * and the latest set change only after every step has succeeded.
 */
#include "evaluation.h"

#include <stdexcept>

#include "calc_error.h"
#include "number_text.h"
#include "regression.h"

namespace transfit {

const char* const kCountNotSpecified = "Number of data set is not correctly specified!";
const char* const kCountTooSmall = "Number of data set is not enough!";
const char* const kRowNotANumber = "Input data is not correct!";
const char* const kRowOutOfRange = "Input data is not correct!!";
const char* const kNotSolvable = "This case can not be solved!";

namespace {

constexpr std::size_t kMaxTextCharacters = 255;  ///< longest text the program keeps

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so counting the other bytes
// counts characters: "ω" is two bytes but one character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

std::size_t CountCharacters(const std::string& text)
{
    std::size_t characters = 0;
    for (char c : text)
        if (!IsContinuationByte(c)) ++characters;
    return characters;
}

/// The ω and D texts of one row as numbers; false when either is no number.
/// Both are converted before the row is judged.
bool ReadRow(const std::string& omegaText, const std::string& dText, double& omega, double& d)
{
    try {
        omega = suite::TextToFloat(omegaText);
        d = suite::TextToFloat(dText);
    } catch (const suite::CalcError&) {
        return false;
    }
    return true;
}

}  // namespace

bool IsMeasurableRow(double omega, double d) { return omega >= 0.0 && d > 0.0; }

std::optional<int> CountedRows(const std::string& countText)
{
    const std::string text = CutToCharacters(countText, kMaxTextCharacters);
    if (text.empty()) return std::nullopt;
    int value = 0;
    try {
        value = suite::TextToInteger(text);
    } catch (const suite::CalcError&) {
        return std::nullopt;
    }
    // Two's complement's low 8 bits: 267 counts 11 rows, -245 too.
    return static_cast<int>(static_cast<unsigned>(value) & 0xFFu);
}

// Cuts only in front of a byte that starts a character, so a multi-byte character is kept whole or
// dropped whole.
std::string CutToCharacters(const std::string& text, std::size_t characters)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        if (seen == characters) return text.substr(0, i);
        ++seen;
    }
    return text;
}

std::string DeriveResultFileName(const std::string& nameText, int setNumber)
{
    const std::string name = CutToCharacters(nameText, kMaxTextCharacters);
    const std::size_t characters = CountCharacters(name);
    // The subtraction is unsigned: without the guard, a three-character name would wrap to a huge
    // length and be kept whole instead of becoming empty.
    const std::string base = CutToCharacters(name, characters > 4 ? characters - 4 : 0);
    const std::string suffix = setNumber == 1 ? "_1" : "_2";
    // A 255-character name keeps 251, grows to 257 with the six added, and is cut again, ending in
    // "_1.t".
    return CutToCharacters(base + suffix + ".txt", kMaxTextCharacters);
}

std::string EvaluateSet(int setNumber, const EvaluationTexts& texts, EvaluationState& state, DataSetResult& result)
{
    if (setNumber != 1 && setNumber != 2) throw std::invalid_argument("data set number must be 1 or 2");
    const int set = setNumber - 1;

    const std::optional<int> counted = CountedRows(texts.count);
    if (!counted) return kCountNotSpecified;
    // Stored before the minimum is checked, so a count that is too small still replaces the
    // previous one. CountedRows returns 0 to 255, which fits the byte.
    state.count = static_cast<std::uint8_t>(*counted);
    const int n = state.count;
    if (n < kMinimumRows) return kCountTooSmall;

    std::array<std::string, kGridRows> omegaTexts;
    std::array<std::string, kGridRows> dTexts;
    for (int r = 0; r < kGridRows; ++r) {
        omegaTexts[r] = CutToCharacters(texts.omega[r], kMaxTextCharacters);
        dTexts[r] = CutToCharacters(texts.dValue[r], kMaxTextCharacters);
    }

    // A bad Dconst or ωg text is no message of ours: it leaves as an error.
    SetResults& block = state.results[set];
    block.dConst = suite::TextToFloat(texts.dConst);
    block.omegaG = suite::TextToFloat(texts.omegaG);

    // Rows in ascending order; the first bad row decides the message.
    Column& dMeasured = state.dMeasured[set];
    for (int r = 0; r < n; ++r) {
        // The grid ends at row 40; row 41 is empty, and empty is no number.
        double omega = 0.0;
        double d = 0.0;
        // The row index is tested first because a count can reach 255, while the arrays hold 40
        // rows. With 41 counted and 40 good rows, all 40 are stored before this message ends the
        // run.
        if (r >= kGridRows || !ReadRow(omegaTexts[r], dTexts[r], omega, d)) return kRowNotANumber;
        state.omega[r] = omega;
        dMeasured[r] = d;
        // Checked after storing, so the rejected row's numbers stay in the state, its ω in the
        // column both sets share.
        if (!IsMeasurableRow(omega, d)) return kRowOutOfRange;
    }

    const std::optional<Coefficients> f = FitShiftedPolynomial(n, state.omega, dMeasured, block.dConst, block.omegaG);
    // The block keeps its earlier coefficients here, although its Dconst and ωg are already the
    // new ones.
    if (!f) return kNotSolvable;
    block.coefficients = *f;
    RecalculateDataSet(n, state.omega, dMeasured, block.dConst, block.omegaG, block.coefficients, block.dCalc,
                       block.deviation);

    result.Count = state.count;
    result.Omega = state.omega;
    result.DMeasured = dMeasured;
    result.DCalc = block.dCalc;
    result.Deviation = block.deviation;
    result.Coefficients = block.coefficients;
    ++state.evaluations;
    state.latestSet = setNumber;
    return {};
}

Evaluated EvaluateDataSet(int setNumber, const EvaluationTexts& texts, EvaluationState& state)
{
    Evaluated evaluated;
    // A CalcError passes straight through, and a message skips the naming below, so either way
    // latestFileName still names the last successful evaluation's report.
    evaluated.message = EvaluateSet(setNumber, texts, state, evaluated.result);
    if (evaluated.message.empty()) {
        state.latestFileName = DeriveResultFileName(texts.fileName, setNumber);
        evaluated.reportName = state.latestFileName;
    }
    return evaluated;
}

}  // namespace transfit
