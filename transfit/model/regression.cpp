#include "regression.h"

#include <cmath>

#include "calc_error.h"
#include "checked_math.h"

namespace transfit {

namespace {

using suite::Checked;
using suite::CheckedDivide;
using suite::CheckedExp;
using suite::CheckedLn;

constexpr int kTerms = 7;    ///< x, x², ..., x⁶, y of a row
constexpr int kUnknowns = 6;  ///< F6 ... F11; F5 follows from the means

/// powers[k] = x^k for k = 1 ... N-1, by repeated multiplication, so that a
/// negative x keeps its sign in the odd powers (never exp(k ln x)).
template <std::size_t N>
void IntegerPowers(double x, std::array<double, N>& powers)
{
    powers[1] = x;
    for (std::size_t k = 2; k < N; ++k) powers[k] = Checked(powers[k - 1] * x);
}

/// A running sum whose first non-finite step is kept instead of thrown, and
/// raised when the sum is read; later terms are then ignored.
class DeferredSum {
public:
    void Add(double term)
    {
        if (faulted_) return;
        const double next = value_ + term;
        if (!std::isfinite(next)) {
            faulted_ = true;
            fault_ = next;
            return;
        }
        value_ = next;
    }

    void AddProduct(double a, double b)
    {
        if (faulted_) return;
        const double product = a * b;
        if (!std::isfinite(product)) {
            faulted_ = true;
            fault_ = product;
            return;
        }
        Add(product);
    }

    double Value() const
    {
        if (faulted_) suite::ThrowNonFinite(fault_);
        return value_;
    }

private:
    double value_ = 0.0;
    double fault_ = 0.0;
    bool faulted_ = false;
};

/// The terms of row (ω, D): x, x², ..., x⁶ and y = (ln D - ln Dconst)/x²,
/// each checked as it is made. The first row also takes ln Dconst, after
/// its ln D, so that its faults come in the order of the formula.
std::array<double, kTerms> RowTerms(double omega, double d, double dConst, double omegaG, bool firstRow,
                                    double& lnDConst)
{
    std::array<double, kUnknowns + 1> powers{};
    const double x = Checked(omega - omegaG);
    IntegerPowers(x, powers);
    std::array<double, kTerms> row{};
    for (int m = 0; m < kUnknowns; ++m) row[m] = powers[m + 1];
    const double lnD = CheckedLn(d);
    if (firstRow) lnDConst = CheckedLn(dConst);
    row[kUnknowns] = CheckedDivide(Checked(lnD - lnDConst), powers[2]);
    return row;
}

}  // namespace

void CheckFitRow(double omega, double d, double dConst, double omegaG)
{
    double lnDConst = 0.0;
    RowTerms(omega, d, dConst, omegaG, true, lnDConst);
}

std::optional<Coefficients> FitShiftedPolynomial(int n, const Column& omega, const Column& d, double dConst,
                                                 double omegaG)
{
    return FitShiftedPolynomial(std::span(omega.data(), n), std::span(d.data(), n), dConst, omegaG);
}

std::optional<Coefficients> FitShiftedPolynomial(std::span<const double> omega, std::span<const double> d,
                                                 double dConst, double omegaG, const Checkpoint& checkpoint)
{
    // One pass over the rows: each row's terms x, x², ..., x⁶ and
    // y = (ln D - ln Dconst)/x², checked as they are made, go at once into
    // every column sum and cross sum. A sum's fault waits until all row terms
    // are made, so the first fault is the one a pass per step would raise.
    const std::size_t n = omega.size();
    std::array<DeferredSum, kTerms> sum{};
    std::array<std::array<DeferredSum, kTerms>, kUnknowns> crossSum{};  // [i][j]
    double lnDConst = 0.0;
    for (std::size_t r = 0; r < n; ++r) {
        if (checkpoint && r % kRowsBetweenCheckpoints == 0) checkpoint();
        const std::array<double, kTerms> row = RowTerms(omega[r], d[r], dConst, omegaG, r == 0, lnDConst);
        for (int m = 0; m < kTerms; ++m) sum[m].Add(row[m]);
        for (int i = 0; i < kUnknowns; ++i)
            for (int j = 0; j < kTerms; ++j) crossSum[i][j].AddProduct(row[i], row[j]);
    }

    // Column sums and their means.
    std::array<double, kTerms> mean{};
    for (int m = 0; m < kTerms; ++m) mean[m] = CheckedDivide(sum[m].Value(), static_cast<double>(n));

    // Centred normal equations: A(i,j) = Σ R(r,i)·R(r,j) - S(i)·S(j)/n, the
    // whole 6 × 6 block and the right-hand sides in column 7.
    std::array<std::array<double, kTerms>, kUnknowns> a{};
    for (int j = 0; j < kTerms; ++j) {
        for (int i = 0; i < kUnknowns; ++i) {
            a[i][j] = Checked(crossSum[i][j].Value() -
                              CheckedDivide(Checked(sum[i].Value() * sum[j].Value()), static_cast<double>(n)));
        }
    }
    std::array<double, kUnknowns> b{};
    for (int i = 0; i < kUnknowns; ++i) b[i] = a[i][kUnknowns];

    std::array<double, kUnknowns> x{};
    if (!SolveLinearSystem(a, b, kUnknowns, x)) return std::nullopt;

    // Intercept a0 = M(7) - Σ X(i)·M(i); it is F5, the term of x².
    double slopeTerms = 0.0;
    for (int i = 0; i < kUnknowns; ++i) slopeTerms = Checked(slopeTerms + Checked(x[i] * mean[i]));
    Coefficients f{};
    f[0] = Checked(mean[kUnknowns] - slopeTerms);
    for (int i = 0; i < kUnknowns; ++i) f[i + 1] = x[i];
    return f;
}

bool SolveLinearSystem(std::array<std::array<double, 7>, 6>& a, std::array<double, 6>& b, int n,
                       std::array<double, 6>& x)
{
    if (n < 1 || n > kUnknowns) return false;
    try {
        // Elimination without pivoting; the entries below a pivot keep their
        // values, nothing reads them again.
        for (int k = 0; k < n - 1; ++k) {
            for (int i = k + 1; i < n; ++i) {
                if (a[i][k] == 0.0) continue;
                for (int j = k + 1; j < n; ++j)
                    a[i][j] = Checked(a[i][j] - CheckedDivide(Checked(a[k][j] * a[i][k]), a[k][k]));
                b[i] = Checked(b[i] - CheckedDivide(Checked(b[k] * a[i][k]), a[k][k]));
            }
        }
        // Back substitution.
        x[n - 1] = CheckedDivide(b[n - 1], a[n - 1][n - 1]);
        for (int r = n - 2; r >= 0; --r) {
            for (int j = r + 1; j < n; ++j) b[r] = Checked(b[r] - Checked(x[j] * a[r][j]));
            x[r] = CheckedDivide(b[r], a[r][r]);
        }
    } catch (const suite::CalcError&) {
        // A zero pivot, an overflow or an undefined value: not solvable.
        return false;
    }
    return true;
}

double FittedLnD(double omega, double dConst, double omegaG, const Coefficients& f)
{
    std::array<double, 9> powers{};  // x^1 ... x^8
    IntegerPowers(Checked(omega - omegaG), powers);
    double s = CheckedLn(dConst);
    for (int k = 0; k < kCoefficients; ++k) s = Checked(s + Checked(f[k] * powers[k + 2]));
    return s;
}

RecalculatedRow RecalculateRow(double omega, double d, double dConst, double omegaG, const Coefficients& f)
{
    const double dCalc = CheckedExp(FittedLnD(omega, dConst, omegaG, f));
    const double lnD = CheckedLn(d);
    const double lnDCalc = CheckedLn(dCalc);
    return {dCalc, Checked(CheckedDivide(Checked(lnD - lnDCalc), lnD) * 100.0)};
}

double DDeviation(double d, double dCalc) { return Checked(CheckedDivide(Checked(d - dCalc), dCalc) * 100.0); }

void RecalculateDataSet(int n, const Column& omega, const Column& d, double dConst, double omegaG,
                        const Coefficients& f, Column& dCalc, Column& lnDeviation)
{
    for (int r = 0; r < n; ++r) {
        const RecalculatedRow row = RecalculateRow(omega[r], d[r], dConst, omegaG, f);
        dCalc[r] = row.dCalc;
        lnDeviation[r] = row.lnDeviation;
    }
}

void RecalculateRows(std::span<const double> omega, std::span<const double> d, double dConst, double omegaG,
                     const Coefficients& f, std::span<double> dCalc, std::span<double> lnDeviation,
                     std::span<double> dDeviation, const Checkpoint& checkpoint)
{
    for (std::size_t r = 0; r < omega.size(); ++r) {
        if (checkpoint && r % kRowsBetweenCheckpoints == 0) checkpoint();
        const RecalculatedRow row = RecalculateRow(omega[r], d[r], dConst, omegaG, f);
        dCalc[r] = row.dCalc;
        lnDeviation[r] = row.lnDeviation;
        dDeviation[r] = DDeviation(d[r], row.dCalc);
    }
}

}  // namespace transfit
