#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>

#include "evaluation.h"

// The shifted-polynomial regression: ln D = ln Dconst + Σ Fi (ω - ωg)^(i-3),
// i = 5 ... 11, fitted by least squares through centred normal equations.

namespace transfit {

using Coefficients = std::array<double, kCoefficients>;  ///< F5 ... F11
using Column = std::array<double, kGridRows>;

/// Called by the passes over any number of rows before every
/// kRowsBetweenCheckpoints rows. It may throw to end the pass early, and the
/// exception goes through (the Python module stops a long fit so on Ctrl+C).
using Checkpoint = std::function<void()>;
constexpr std::size_t kRowsBetweenCheckpoints = 65536;

/// Fits F5 ... F11 to rows 0..n-1 of ω and D. Returns nothing when the normal
/// equations cannot be solved; any other floating-point fault (ω equal to ωg,
/// Dconst of 0 or below, an overflow) is thrown as suite::CalcError.
std::optional<Coefficients> FitShiftedPolynomial(int n, const Column& omega, const Column& d, double dConst,
                                                 double omegaG);

/// The same fit over any number of rows (omega and d of equal length). Every
/// sum runs in ascending row order, and a fault is the one the grid's fit
/// raises first, so 40 rows or fewer give the grid's results exactly.
std::optional<Coefficients> FitShiftedPolynomial(std::span<const double> omega, std::span<const double> d,
                                                 double dConst, double omegaG, const Checkpoint& checkpoint = {});

/// Makes the fit's terms of row (ω, D) alone: x, ..., x⁶ and
/// y = (ln D - ln Dconst)/x². Throws the suite::CalcError the fit raises
/// for this row (ω equal to ωg divides by zero), so a caller can name the
/// row a failed fit stopped at.
void CheckFitRow(double omega, double d, double dConst, double omegaG);

/// Gaussian elimination without pivoting, then back substitution, on the
/// first n rows and columns of a (b is the right-hand side). Changes a and b;
/// false as soon as a floating-point fault occurs (a zero pivot among them).
bool SolveLinearSystem(std::array<std::array<double, 7>, 6>& a, std::array<double, 6>& b, int n,
                       std::array<double, 6>& x);

/// ln Dcalc at ω: ln Dconst + F5·x² + F6·x³ + ... + F11·x⁸ with x = ω - ωg,
/// added left to right. Throws suite::CalcError for a floating-point fault.
double FittedLnD(double omega, double dConst, double omegaG, const Coefficients& f);

/// One row recalculated from F5 ... F11.
struct RecalculatedRow {
    double dCalc;        ///< exp of FittedLnD [cm²/s]
    double lnDeviation;  ///< (ln D - ln Dcalc)/ln D · 100, as the window and the report show it [%]
};

/// Row (ω, D) recalculated. Throws suite::CalcError for a floating-point fault.
RecalculatedRow RecalculateRow(double omega, double d, double dConst, double omegaG, const Coefficients& f);

/// The deviation of D itself, (D - Dcalc)/Dcalc · 100 [%]: a D 14 % below
/// the fit gives -14, where the deviation of ln D of the same row may be
/// +0.3. Throws suite::CalcError for a floating-point fault.
double DDeviation(double d, double dCalc);

/// Dcalc and the deviation of ln D in percent of rows 0..n-1 from F5 ... F11.
/// Throws suite::CalcError for a floating-point fault.
void RecalculateDataSet(int n, const Column& omega, const Column& d, double dConst, double omegaG,
                        const Coefficients& f, Column& dCalc, Column& lnDeviation);

/// The same over any number of rows, with the deviation of D itself too;
/// the outputs have omega's length.
void RecalculateRows(std::span<const double> omega, std::span<const double> d, double dConst, double omegaG,
                     const Coefficients& f, std::span<double> dCalc, std::span<double> lnDeviation,
                     std::span<double> dDeviation, const Checkpoint& checkpoint = {});

}  // namespace transfit
