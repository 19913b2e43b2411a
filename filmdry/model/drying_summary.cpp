/*
 * Turns a run's dry time and last row into text, formatting the numbers through FigureText.
 */
#include "drying_summary.h"

#include <charconv>

namespace filmdry {

std::string FigureText(double value, int digits)
{
    char text[32];
    // The general format drops trailing zeros, so 50.0 reads "50".
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits).ptr;
    return std::string(text, end);
}

DryingSummary Summarize(const DryingResult& result)
{
    DryingSummary summary;
    summary.dryTime = result.dryTime ? FigureText(*result.dryTime) : "not within t_end";
    // Without a row the other four figures stay empty strings.
    if (result.rows.empty()) return summary;
    const DryingRow& end = result.rows.back();
    summary.omega1Mean = FigureText(end.omega1Mean);
    summary.residual = FigureText(end.residual);
    summary.thickness = FigureText(end.thickness);
    summary.T = FigureText(end.T);
    return summary;
}

}  // namespace filmdry
