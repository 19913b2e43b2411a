#pragma once

#include <QPixmap>

namespace transfit {

/// The regression function as a 411 × 26 picture, black on white:
/// D = exp{ ln(Dconst) + Σ Fi (ω − ωg)^(i − 3) } [ i = 5 - 11 ].
QPixmap DrawRegressionFormula();

}  // namespace transfit
