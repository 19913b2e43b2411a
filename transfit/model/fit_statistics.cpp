#include "fit_statistics.h"

#include <Eigen/Dense>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "checked_math.h"
#include "number_text.h"

namespace transfit {

namespace {

using suite::Checked;
using suite::CheckedDivide;
using suite::CheckedLn;

constexpr int kColumns = kCoefficients;  ///< 1, x, ..., x⁶

/// √(Σ v²/n) and max |v|.
void RmsAndLargest(const Eigen::VectorXd& v, double& rms, double& largest)
{
    rms = std::sqrt(v.squaredNorm() / static_cast<double>(v.size()));
    largest = v.cwiseAbs().maxCoeff();
}

std::string Number(double value) { return suite::FormatExponent(value, 3, 2); }

}  // namespace

std::string FitStatistics::Warning() const
{
    const bool illConditioned = !(conditionNumber <= kConditionLimit);
    const bool unstable = !(solutionDifference <= kSolutionDifferenceLimit);
    if (!illConditioned && !unstable) return {};
    std::string sentence = "These coefficients are not reliable: ";
    if (illConditioned) {
        sentence += std::isinf(conditionNumber)
                        ? std::string("the powers of ω - ωg are linearly dependent")
                        : "the powers of ω - ωg are nearly dependent (condition number " + Number(conditionNumber) +
                              ", above 1E+08), so tiny changes in the data change them greatly";
    }
    if (illConditioned && unstable) sentence += ", and ";
    if (unstable) {
        sentence += "the normal equations lost accuracy (they differ from a QR solution by " +
                    Number(solutionDifference) + ", above 1E-06)";
    }
    return sentence + ".";
}

std::string FiguresText(const FitStatistics& stats, const Coefficients& f)
{
    std::string text = "Fit quality, " + std::to_string(stats.n) + " rows\n";
    text += "R² of ln D: " + (stats.rSquaredLnD ? suite::FormatFixed(*stats.rSquaredLnD, 15, 6) : std::string("—")) + "\n";
    text += "RMS deviation: " + suite::FormatFixed(stats.rmsDeviation, 15, 4) + " %\n";
    text += "Largest |deviation|: " + suite::FormatFixed(stats.largestDeviation, 15, 4) + " %\n\n";
    text += "Coefficient ± standard error\n";
    for (int k = 0; k < kCoefficients; ++k) {
        text += "F" + std::to_string(k + 5) + " = " + suite::FormatExponent(f[k], 6, 2) + " ± ";
        text += stats.standardErrors ? suite::FormatExponent((*stats.standardErrors)[k], 6, 2) : std::string("—");
        text += "\n";
    }
    text += "\ncond₂(X): " + (std::isinf(stats.conditionNumber) ? std::string("∞")
                                                                : suite::FormatExponent(stats.conditionNumber, 6, 2));
    text += "\nNormal equations against QR: " + Number(stats.solutionDifference) + "\n";
    const std::string warning = stats.Warning();
    if (!warning.empty()) text += "\n" + warning + "\n";
    return text;
}

FitStatistics ComputeFitStatistics(std::span<const double> omega, std::span<const double> d, double dConst,
                                   double omegaG, const Coefficients& f)
{
    const auto n = static_cast<Eigen::Index>(omega.size());
    if (d.size() != omega.size()) throw std::invalid_argument("ω and D need the same number of rows");
    if (n <= kColumns) throw std::invalid_argument("the statistics of seven coefficients need at least 8 rows");

    FitStatistics stats;
    stats.n = static_cast<int>(n);

    // The design matrix X = [1, x, ..., x⁶], y, ln D and the rows' deviations.
    const double lnDConst = CheckedLn(dConst);
    Eigen::MatrixXd X(n, kColumns);
    Eigen::VectorXd y(n), lnD(n), lnDCalc(n), deviation(n);
    for (Eigen::Index r = 0; r < n; ++r) {
        const double x = Checked(omega[r] - omegaG);
        double power = 1.0;
        for (int c = 0; c < kColumns; ++c) {
            X(r, c) = power;
            power = Checked(power * x);
        }
        lnD(r) = CheckedLn(d[r]);
        y(r) = CheckedDivide(Checked(lnD(r) - lnDConst), Checked(x * x));
        const RecalculatedRow row = RecalculateRow(omega[r], d[r], dConst, omegaG, f);
        lnDCalc(r) = CheckedLn(row.dCalc);
        deviation(r) = row.deviation;
    }

    // R² of ln D itself, not of y.
    const double residualLnD = (lnD - lnDCalc).squaredNorm();
    const double spreadLnD = (lnD.array() - lnD.mean()).matrix().squaredNorm();
    if (spreadLnD > 0.0) stats.rSquaredLnD = 1.0 - residualLnD / spreadLnD;
    RmsAndLargest(deviation, stats.rmsDeviation, stats.largestDeviation);

    // The least-squares solution by Householder QR, as a reference for the
    // normal equations.
    const Eigen::HouseholderQR<Eigen::MatrixXd> qr(X);
    const Eigen::MatrixXd R = qr.matrixQR().topRows(kColumns).triangularView<Eigen::Upper>();
    const Eigen::VectorXd fQr = qr.solve(y);
    for (int c = 0; c < kColumns; ++c) stats.qrCoefficients[c] = fQr(c);
    const Eigen::Map<const Eigen::VectorXd> fNe(f.data(), kColumns);
    stats.solutionDifference = (fNe - fQr).norm() / fQr.norm();

    // cond₂(X) from its singular values.
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(X);
    const Eigen::VectorXd sigma = svd.singularValues();
    const double smallest = sigma(kColumns - 1);
    stats.conditionNumber = smallest > 0.0 ? sigma(0) / smallest : std::numeric_limits<double>::infinity();

    // s²(XᵀX)⁻¹ with XᵀX = RᵀR: diag((XᵀX)⁻¹) are the squared row norms of
    // R⁻¹, which keeps the digits that forming XᵀX would lose.
    if (R.diagonal().cwiseAbs().minCoeff() > 0.0) {
        const double s2 = (y - X * fQr).squaredNorm() / static_cast<double>(n - kColumns);
        const Eigen::MatrixXd RInverse =
            R.triangularView<Eigen::Upper>().solve(Eigen::MatrixXd::Identity(kColumns, kColumns));
        Coefficients errors{};
        for (int c = 0; c < kColumns; ++c) errors[c] = std::sqrt(s2 * RInverse.row(c).squaredNorm());
        stats.standardErrors = errors;
    }
    return stats;
}

}  // namespace transfit
