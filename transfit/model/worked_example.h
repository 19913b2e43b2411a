#pragma once

#include "evaluation.h"

// The program's worked example: 29 measured diffusion coefficients against
// the solvent weight fraction, the texts the window presets for data set 1.

namespace transfit {

/// Data set 1 as preset: count "29", rows 1-29 of grid columns 1 and 2
/// (rows 30-40 empty), Dconst "7.99E-7", ωg "0.415", name "result.txt".
EvaluationTexts WorkedExample();

}  // namespace transfit
