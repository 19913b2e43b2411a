/*
 * Fills the input texts of an evaluation with a fixed example: a table of ω and D pairs, copied
 * row by row from the top, and the single values beside it. The numbers stay text, so a trailing
 * zero as in 6.8870E-7 is kept.
 */
#include "worked_example.h"

namespace transfit {

namespace {

struct PresetRow {
    const char* omega;  ///< [-]
    const char* d;      ///< [cm²/s]
};

// The rows are not sorted by ω, and an ω may repeat with another D, as 0.1 does. Each ω lies below
// the preset ωg of 0.415, so the fit's division by (ω - ωg)² has no zero divisor.
constexpr PresetRow kPresetRows[] = {
    {"0.05", "1.064E-19"},   {"0.1", "1.095E-11"},    {"0.15", "2.54E-9"},     {"0.2", "3.186E-8"},
    {"0.25", "1.298E-7"},    {"0.3", "3.036E-7"},     {"0.35", "5.165E-7"},    {"0.4", "7.17E-7"},
    {"0.068", "3.3672E-15"}, {"0.118", "1.7044E-10"}, {"0.168", "8.7898E-9"},  {"0.218", "6.3184E-8"},
    {"0.268", "1.9627E-7"},  {"0.318", "3.9334E-7"},  {"0.368", "6.0689E-7"},  {"0.084", "8.7044E-13"},
    {"0.134", "1.1268E-9"},  {"0.184", "2.2251E-8"},  {"0.234", "1.0756E-7"},  {"0.284", "2.7197E-7"},
    {"0.334", "4.8267E-7"},  {"0.384", "6.8870E-7"},  {"0.1", "2.6769E-11"},   {"0.15", "4.4005E-9"},
    {"0.2", "4.5288E-8"},    {"0.25", "1.6315E-7"},   {"0.3", "3.5190E-7"},    {"0.35", "5.6636E-7"},
    {"0.4", "7.5746E-7"},
};

}  // namespace

EvaluationTexts WorkedExample()
{
    EvaluationTexts texts;
    // Written by hand, so it has to follow the table when rows are added or removed.
    texts.count = "29";
    for (std::size_t r = 0; r < std::size(kPresetRows); ++r) {
        texts.omega[r] = kPresetRows[r].omega;
        texts.dValue[r] = kPresetRows[r].d;
    }
    texts.dConst = "7.99E-7";
    texts.omegaG = "0.415";
    texts.fileName = "result.txt";
    return texts;
}

}  // namespace transfit
