#pragma once

#include <span>
#include <string>

#include "regression.h"

// solventsuite transfit --write-filmdry: a fit's D(omega) handed to filmdry.

namespace cli {

/// What a filmdry document takes from a fit: its Dconst [cm²/s], omega_g
/// [-], F5 … F11 and the omegas it was fitted to.
struct FitForFilmdry {
    double dConst;
    double omegaG;
    const transfit::Coefficients& coefficients;
    std::span<const double> omega;
};

/// Writes a filmdry document (format 2) at `path`: the worked example's keys
/// with d_model = "transfit", isothermal = true, the fit's dconst, omega_g
/// and f5 … f11, and omega_min and omega_max the range of its omegas.
/// Throws application::InputError naming `path` when it cannot be written.
void WriteFilmdryDocument(const std::string& path, const FitForFilmdry& fit);

}  // namespace cli
