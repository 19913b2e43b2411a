/*
 * Lays out one data set's results as a text report with CR LF line ends and writes it to a path.
 * The whole text is built in memory, then written to the file once that has been created. Failures
 * come back as a ReportOutcome, with one kind for a file that cannot be created and another for a
 * CalcError while writing or closing.
 */
#include "results_file.h"

#include <algorithm>

#include "calc_error.h"
#include "number_text.h"
#include "text_file.h"

namespace transfit {

const char* const kCannotWriteReport = "Can not write results to file";

namespace {

const char* const kTitle = "[CALCULATION RESULTS]";
const char* const kCaptions =
    "Weight Frac.(Shift)   Diff. Coeff.(Org)   Diff. Coeff(Calc)  {ln(D)-ln(Dcalc)}/ln(D)";
const char* const kUnits = "      ( - )               ( cm2/s )           ( cm2/s )             ( % )";
const char* const kCoefficientLabels[kCoefficients] = {
    "        F5     =  ", "        F6     =  ", "        F7     =  ", "        F8     =  ",
    "        F9     =  ", "        F10    =  ", "        F11    =  ",
};

/// One data row: fixed runs of spaces between the fields, so a longer field
/// pushes the rest of its line to the right.
std::string DataRow(const DataSetResult& result, int i)
{
    // With a five-character ω, 6 + 5 + 14 characters come first and D starts in column 26; a
    // six-character ω moves it to 27.
    return std::string(6, ' ') + FormatFixedPadded(result.Omega[i], 5, 3) + std::string(14, ' ') +
           suite::FormatExponent(result.DMeasured[i], 5, 2) + std::string(9, ' ') +
           suite::FormatExponent(result.DCalc[i], 5, 2) + std::string(13, ' ') +
           FormatFixedPadded(result.Deviation[i], 5, 2);
}

}  // namespace

std::string FormatFixedPadded(double value, std::uint8_t width, std::uint8_t digits)
{
    std::string text = suite::FormatFixed(value, width, digits);
    // At width 5 a three-character text gets two leading spaces; one of two characters stays
    // unpadded, and one longer than the width is not cut.
    if (text.size() >= 3 && text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string ResultsText(const DataSetResult& result)
{
    std::string text;
    const auto line = [&](const std::string& bytes) { text += bytes + "\r\n"; };
    line(kTitle);
    line("");
    line(kCaptions);
    line(kUnits);
    const int rows = std::min<int>(result.Count, kGridRows);  // a record holds 40 rows at most
    for (int i = 0; i < rows; ++i) line(DataRow(result, i));
    line("");
    line("");
    for (int k = 0; k < kCoefficients; ++k) line(kCoefficientLabels[k] + suite::FormatExponent(result.Coefficients[k], 6, 2));
    return text;
}

ReportOutcome ReportCannotCreate()
{
    return {ReportOutcome::Kind::CannotCreate, kCannotWriteReport, kCannotWriteReport};
}

ReportOutcome ReportWriteFailed(int errorNumber)
{
    // This error is never thrown; it is built only to obtain the two message texts for the number.
    const suite::CalcError error(suite::ErrorKind::InputOutput,
                                 suite::ErrorData{.text = {}, .errorNumber = errorNumber, .statement = {}, .sought = {},
                                                  .bound = {}, .reason = {}});
    return {ReportOutcome::Kind::WriteFailed, error.message(), suite::EnglishMessage(error)};
}

ReportOutcome WriteResultsFile(const DataSetResult& result, const std::string& path)
{
    suite::TextFile file;
    if (!file.Create(path)) return ReportCannotCreate();
    try {
        file.Write(ResultsText(result));
        // Closing inside the try lets a CalcError raised here count as a failed write too.
        file.Close();
    } catch (const suite::CalcError& error) {
        // An error that carries no number is reported as 0.
        return ReportWriteFailed(error.data().errorNumber.value_or(0));
    }
    return {};
}

}  // namespace transfit
