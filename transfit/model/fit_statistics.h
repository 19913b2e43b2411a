#pragma once

#include <optional>
#include <span>
#include <string>

#include "regression.h"

// How far a fit of F5 ... F11 can be trusted: how well it reproduces ln D,
// the standard errors of the coefficients, the conditioning of the design
// matrix and how far the normal equations stray from a QR solution.

namespace transfit {

/// Above this 2-norm condition number of the design matrix, or this
/// difference between the normal-equation and the QR coefficients, the
/// coefficients are called unreliable.
constexpr double kConditionLimit = 1e8;
constexpr double kSolutionDifferenceLimit = 1e-6;

struct FitStatistics {
    int n = 0;                                  ///< rows of the fit
    std::optional<double> rSquaredLnD;          ///< R² of ln D; none when every ln D is the same [-]
    double rmsDDeviation = 0;                   ///< √(Σ dev²/n) of the rows' deviations of D [%]
    double largestDDeviation = 0;               ///< max |dev| of D [%]
    double rmsLnDeviation = 0;                  ///< √(Σ dev²/n) of the rows' deviations of ln D [%]
    double largestLnDeviation = 0;              ///< max |dev| of ln D [%]
    std::optional<Coefficients> standardErrors;  ///< of F5 ... F11; none when XᵀX is singular
    double conditionNumber = 0;                 ///< cond₂ of X = [1, x, ..., x⁶]; +inf when singular [-]
    Coefficients qrCoefficients{};              ///< F5 ... F11 by Householder QR of X
    double solutionDifference = 0;              ///< ‖F - F_QR‖₂ / ‖F_QR‖₂ [-]

    /// One plain sentence saying the coefficients are not reliable and why;
    /// empty when the condition number and the difference are within limits.
    std::string Warning() const;
};

/// The figures as lines of text, for a reader: R² of ln D, the deviations
/// of D and of ln D,
/// each coefficient of `f` with its standard error, the condition number,
/// the difference from QR, and the warning when there is one.
std::string FiguresText(const FitStatistics& stats, const Coefficients& f);

/// The statistics of coefficients `f` fitted to the rows (ω, D) with Dconst
/// and ωg, with x = ω - ωg and y = (ln D - ln Dconst)/x²: the standard errors
/// are √diag(s²(XᵀX)⁻¹) with s² the residual sum of squares of y over n - 7.
/// The QR is streamed over blocks of rows, so the memory it takes does not
/// grow with the rows.
/// Needs at least 8 rows (std::invalid_argument); throws suite::CalcError for
/// a floating-point fault, as the fit itself would. `checkpoint` is called as
/// the fit's passes call it.
FitStatistics ComputeFitStatistics(std::span<const double> omega, std::span<const double> d, double dConst,
                                   double omegaG, const Coefficients& f, const Checkpoint& checkpoint = {});

}  // namespace transfit
