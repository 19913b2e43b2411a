#include "fit_statistics.h"

#include <Eigen/Dense>
#include <algorithm>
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
constexpr int kAugmented = kColumns + 1;  ///< and y
constexpr std::size_t kBlockRows = 256;   ///< rows reduced at a time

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
    text += "RMS deviation of D: " + suite::FormatFixed(stats.rmsDDeviation, 15, 4) + " %\n";
    text += "Largest |deviation of D|: " + suite::FormatFixed(stats.largestDDeviation, 15, 4) + " %\n";
    text += "RMS deviation of ln D: " + suite::FormatFixed(stats.rmsLnDeviation, 15, 4) + " %\n";
    text += "Largest |deviation of ln D|: " + suite::FormatFixed(stats.largestLnDeviation, 15, 4) + " %\n\n";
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
                                   double omegaG, const Coefficients& f, const Checkpoint& checkpoint)
{
    const std::size_t n = omega.size();
    if (d.size() != n) throw std::invalid_argument("ω and D need the same number of rows");
    if (n <= static_cast<std::size_t>(kColumns))
        throw std::invalid_argument("the statistics of seven coefficients need at least 8 rows");

    FitStatistics stats;
    stats.n = static_cast<int>(n);

    // One pass in blocks of rows, in bounded memory. Each block of the
    // augmented design [X | y], X = [1, x, ..., x⁶], is stacked under the R
    // of the rows before it and reduced by a Householder QR: the last R is
    // that of the whole [X | y], up to the signs of its rows. Beside it run
    // the sums of ln D (Welford's mean and spread) and of the deviations.
    const double lnDConst = CheckedLn(dConst);
    Eigen::Matrix<double, kAugmented, kAugmented> r = Eigen::Matrix<double, kAugmented, kAugmented>::Zero();
    Eigen::Matrix<double, Eigen::Dynamic, kAugmented> stack(kAugmented + kBlockRows, kAugmented);
    double meanLnD = 0.0, spreadLnD = 0.0, residualLnD = 0.0, squaredLnDeviations = 0.0, squaredDDeviations = 0.0;
    static_assert(kRowsBetweenCheckpoints % kBlockRows == 0);
    for (std::size_t first = 0; first < n; first += kBlockRows) {
        if (checkpoint && first % kRowsBetweenCheckpoints == 0) checkpoint();
        const std::size_t rows = std::min<std::size_t>(kBlockRows, n - first);
        stack.topRows(kAugmented) = r;
        for (std::size_t i = 0; i < rows; ++i) {
            const std::size_t row = first + i;
            const auto b = static_cast<Eigen::Index>(kAugmented + i);
            const double x = Checked(omega[row] - omegaG);
            double power = 1.0;
            for (int c = 0; c < kColumns; ++c) {
                stack(b, c) = power;
                power = Checked(power * x);
            }
            const double lnD = CheckedLn(d[row]);
            stack(b, kColumns) = CheckedDivide(Checked(lnD - lnDConst), Checked(x * x));

            const RecalculatedRow recalculated = RecalculateRow(omega[row], d[row], dConst, omegaG, f);
            const double lnDCalc = CheckedLn(recalculated.dCalc);
            residualLnD += (lnD - lnDCalc) * (lnD - lnDCalc);
            const double delta = lnD - meanLnD;
            meanLnD += delta / static_cast<double>(row + 1);
            spreadLnD += delta * (lnD - meanLnD);
            squaredLnDeviations += recalculated.lnDeviation * recalculated.lnDeviation;
            stats.largestLnDeviation = std::max(stats.largestLnDeviation, std::fabs(recalculated.lnDeviation));
            const double dDeviation = DDeviation(d[row], recalculated.dCalc);
            squaredDDeviations += dDeviation * dDeviation;
            stats.largestDDeviation = std::max(stats.largestDDeviation, std::fabs(dDeviation));
        }
        const auto used = static_cast<Eigen::Index>(kAugmented + rows);
        const Eigen::HouseholderQR<Eigen::MatrixXd> qr(stack.topRows(used));
        r = qr.matrixQR().topRows(kAugmented).triangularView<Eigen::Upper>();
    }

    // R² of ln D itself, not of y.
    if (spreadLnD > 0.0) stats.rSquaredLnD = 1.0 - residualLnD / spreadLnD;
    stats.rmsLnDeviation = std::sqrt(squaredLnDeviations / static_cast<double>(n));
    stats.rmsDDeviation = std::sqrt(squaredDDeviations / static_cast<double>(n));

    // R of X, Qᵀy, and the residual of the least-squares solution: the QR
    // reference for the normal equations.
    const Eigen::Matrix<double, kColumns, kColumns> R = r.topLeftCorner<kColumns, kColumns>();
    const Eigen::Matrix<double, kColumns, 1> qty = r.topRightCorner<kColumns, 1>();
    const double residual = r(kColumns, kColumns);
    const Eigen::Matrix<double, kColumns, 1> fQr = R.triangularView<Eigen::Upper>().solve(qty);
    for (int c = 0; c < kColumns; ++c) stats.qrCoefficients[c] = fQr(c);
    const Eigen::Map<const Eigen::Matrix<double, kColumns, 1>> fNe(f.data());
    // Both solutions 0 (every D equal to Dconst) differ by nothing.
    const double apart = (fNe - fQr).norm();
    stats.solutionDifference = apart == 0.0 ? 0.0 : apart / fQr.norm();

    // cond₂(X) = cond₂(R): X = QR with orthonormal columns in Q.
    const Eigen::JacobiSVD<Eigen::Matrix<double, kColumns, kColumns>> svd(R);
    const auto sigma = svd.singularValues();
    const double smallest = sigma(kColumns - 1);
    stats.conditionNumber = smallest > 0.0 ? sigma(0) / smallest : std::numeric_limits<double>::infinity();

    // s²(XᵀX)⁻¹ with XᵀX = RᵀR: diag((XᵀX)⁻¹) are the squared row norms of
    // R⁻¹, which keeps the digits that forming XᵀX would lose.
    if (R.diagonal().cwiseAbs().minCoeff() > 0.0) {
        const double s2 = residual * residual / static_cast<double>(n - kColumns);
        const Eigen::Matrix<double, kColumns, kColumns> RInverse =
            R.triangularView<Eigen::Upper>().solve(Eigen::Matrix<double, kColumns, kColumns>::Identity());
        Coefficients errors{};
        for (int c = 0; c < kColumns; ++c) errors[c] = std::sqrt(s2 * RInverse.row(c).squaredNorm());
        stats.standardErrors = errors;
    }
    return stats;
}

}  // namespace transfit
