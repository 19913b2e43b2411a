#include <QTest>

#include <Eigen/Dense>
#include <cmath>
#include <limits>
#include <vector>

#include "fit_plot.h"
#include "fit_statistics.h"
#include "free_volume.h"
#include "freevol_document.h"
#include "number_text.h"
#include "regression.h"
#include "worked_example.h"

using transfit::Coefficients;
using transfit::FitStatistics;

namespace {

/// Rows of a data set with its Dconst and ωg, fitted as the program fits.
struct FittedSet {
    std::vector<double> omega, d, lnDeviation, dDeviation;
    double dConst = 7.99e-7;
    double omegaG = 0.415;
    Coefficients f{};

    FitStatistics Statistics() const { return transfit::ComputeFitStatistics(omega, d, dConst, omegaG, f); }
};

FittedSet Fit(std::vector<double> omega, std::vector<double> d)
{
    FittedSet set;
    set.omega = std::move(omega);
    set.d = std::move(d);
    const auto f = transfit::FitShiftedPolynomial(set.omega, set.d, set.dConst, set.omegaG);
    if (!f) qFatal("the fit of the test set is not solved");
    set.f = *f;
    std::vector<double> dCalc(set.omega.size());
    set.lnDeviation.resize(set.omega.size());
    set.dDeviation.resize(set.omega.size());
    transfit::RecalculateRows(set.omega, set.d, set.dConst, set.omegaG, set.f, dCalc, set.lnDeviation,
                              set.dDeviation);
    return set;
}

/// Data set 1 as the window presets it.
FittedSet PresetSet()
{
    const transfit::EvaluationTexts texts = transfit::WorkedExample();
    std::vector<double> omega, d;
    for (int r = 0; r < 29; ++r) {
        omega.push_back(suite::TextToFloat(texts.omega[r]));
        d.push_back(suite::TextToFloat(texts.dValue[r]));
    }
    return Fit(omega, d);
}

/// Eleven rows ω = first + step·k, k = 0 ... 10, with D from the free-volume
/// model's preset set at 50 °C.
FittedSet FreeVolumeSet(double first, double step)
{
    freevol::FreeVolumeParams p = freevol::WorkedExample();
    std::vector<double> omega, d;
    for (int k = 0; k <= 10; ++k) {
        omega.push_back(first + step * k);
        d.push_back(freevol::MutualDiffusion(p, omega.back()));
    }
    return Fit(omega, d);
}

/// Whether `value` rounds to `expected` at `digits` significant digits.
bool SameToDigits(double value, double expected, int digits)
{
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - (digits - 1));
    return std::fabs(value - expected) <= 0.5 * unit;
}

/// `rows` rows of ω in [0.05, 0.4) from a fixed sequence, D on the preset
/// curve's shape with ±5 % scatter: a fit of many rows, as a script sends.
FittedSet ScatteredSet(int rows)
{
    std::uint64_t seed = 12345;
    const auto uniform = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    std::vector<double> omega, d;
    for (int r = 0; r < rows; ++r) {
        omega.push_back(0.05 + 0.35 * uniform());
        const double x = omega.back() - 0.415;
        d.push_back(std::exp(std::log(7.99e-7) - 830.0 * x * x) * (0.95 + 0.1 * uniform()));
    }
    return Fit(omega, d);
}

/// |a - b| relative to |b|.
double Relative(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

}  // namespace

class TestTransfitFitStatistics : public QObject {
    Q_OBJECT

private slots:
    void presetSet_data();
    void presetSet();
    void presetSetIsReliable();
    void unreliableFits_data();
    void unreliableFits();
    void tooFewRows();
    void streamedQrMatchesWholeQr_data();
    void streamedQrMatchesWholeQr();
    void fittedCurve();
};

// The preset data set 1, against an independent calculation (numpy: lstsq,
// svd and the covariance s²(XᵀX)⁻¹ by QR) to 5 significant digits.
void TestTransfitFitStatistics::presetSet_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<double>("expected");

    QTest::newRow("R² of ln D") << "r2" << 0.998146;
    QTest::newRow("RMS deviation of D") << "rms D" << 29.968;
    QTest::newRow("largest |deviation of D|: row 1, 74 % above the fit") << "largest D" << 74.244;
    QTest::newRow("RMS deviation of ln D") << "rms ln D" << 1.2169;
    QTest::newRow("largest |deviation of ln D|") << "largest ln D" << 2.7794;
    QTest::newRow("cond₂(X)") << "cond" << 2.53255e6;
    const double errors[] = {77.2516, 5516.14, 121666, 1.17648e6, 5.57853e6, 1.27336e7, 1.11810e7};
    for (int k = 0; k < 7; ++k)
        QTest::addRow("standard error of F%d", k + 5) << QString("se%1").arg(k) << errors[k];
}

void TestTransfitFitStatistics::presetSet()
{
    QFETCH(QString, figure);
    QFETCH(double, expected);

    const FitStatistics stats = PresetSet().Statistics();
    QVERIFY(stats.rSquaredLnD && stats.standardErrors);
    double value = 0;
    if (figure == "r2") value = *stats.rSquaredLnD;
    else if (figure == "rms D") value = stats.rmsDDeviation;
    else if (figure == "largest D") value = stats.largestDDeviation;
    else if (figure == "rms ln D") value = stats.rmsLnDeviation;
    else if (figure == "largest ln D") value = stats.largestLnDeviation;
    else if (figure == "cond") value = stats.conditionNumber;
    else value = (*stats.standardErrors)[figure.mid(2).toInt()];
    QVERIFY2(SameToDigits(value, expected, 5), qPrintable(QString::number(value, 'g', 10)));
}

void TestTransfitFitStatistics::presetSetIsReliable()
{
    const FittedSet set = PresetSet();
    const FitStatistics stats = set.Statistics();
    // About 1.55e-8: the normal equations square the condition number, yet
    // keep seven digits here.
    QVERIFY2(stats.solutionDifference > 1e-9 && stats.solutionDifference < 1e-7,
             qPrintable(QString::number(stats.solutionDifference)));
    QCOMPARE(stats.n, 29);
    QVERIFY(stats.Warning().empty());
    // The deviations summarised are those of the rows.
    double largestLn = 0, largestD = 0;
    for (double dev : set.lnDeviation) largestLn = std::max(largestLn, std::fabs(dev));
    for (double dev : set.dDeviation) largestD = std::max(largestD, std::fabs(dev));
    QCOMPARE(stats.largestLnDeviation, largestLn);
    QCOMPARE(stats.largestDDeviation, largestD);
}

// Both sets pass every check of the evaluation, yet their coefficients are
// not to be trusted (any positive D gives the same condition number).
void TestTransfitFitStatistics::unreliableFits_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("condition");
    QTest::addColumn<double>("difference");  // from QR, to 2 digits; 0 for any
    QTest::addColumn<QString>("reason");

    QTest::newRow("ω 0.395 + 0.0045k: ill-conditioned") << 0.395 << 0.0045 << 3.46e11 << 0.0 << "condition number";
    QTest::newRow("ω 0.300 + 0.001k: normal equations fail") << 0.300 << 0.001 << 3.5e15 << 0.73 << "QR solution";
}

void TestTransfitFitStatistics::unreliableFits()
{
    QFETCH(double, first);
    QFETCH(double, step);
    QFETCH(double, condition);
    QFETCH(double, difference);
    QFETCH(QString, reason);

    const FitStatistics stats = FreeVolumeSet(first, step).Statistics();
    QVERIFY2(SameToDigits(stats.conditionNumber, condition, 2), qPrintable(QString::number(stats.conditionNumber)));
    if (difference > 0)
        QVERIFY2(SameToDigits(stats.solutionDifference, difference, 2), qPrintable(QString::number(stats.solutionDifference)));
    const QString warning = QString::fromStdString(stats.Warning());
    QVERIFY2(warning.startsWith("These coefficients are not reliable: ") && warning.contains(reason) &&
                 warning.endsWith("."),
             qPrintable(warning));
}

void TestTransfitFitStatistics::streamedQrMatchesWholeQr_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("29 preset rows, one block") << 29;
    QTest::newRow("257 rows, a block and one row") << 257;
    QTest::newRow("100,000 rows") << 100000;
}

// The statistics come from a QR streamed over blocks of rows; a QR of the
// whole design matrix and its SVD, as the figures are defined, agree with it:
// cond₂, R² and the deviations to 1e-10, the QR coefficients and standard
// errors within 10·cond₂·ε (a blocked and a whole QR round differently).
void TestTransfitFitStatistics::streamedQrMatchesWholeQr()
{
    QFETCH(int, rows);
    const FittedSet set = rows == 29 ? PresetSet() : ScatteredSet(rows);
    const FitStatistics stats = set.Statistics();

    const auto n = static_cast<Eigen::Index>(set.omega.size());
    Eigen::MatrixXd X(n, transfit::kCoefficients);
    Eigen::VectorXd y(n), lnD(n), lnDCalc(n), lnDeviation(n), dDeviation(n);
    for (Eigen::Index r = 0; r < n; ++r) {
        const double x = set.omega[r] - set.omegaG;
        for (int c = 0; c < transfit::kCoefficients; ++c) X(r, c) = std::pow(x, c);
        lnD(r) = std::log(set.d[r]);
        y(r) = (lnD(r) - std::log(set.dConst)) / (x * x);
        const transfit::RecalculatedRow row =
            transfit::RecalculateRow(set.omega[r], set.d[r], set.dConst, set.omegaG, set.f);
        lnDCalc(r) = std::log(row.dCalc);
        lnDeviation(r) = (lnD(r) - lnDCalc(r)) / lnD(r) * 100.0;
        dDeviation(r) = (set.d[r] / row.dCalc - 1.0) * 100.0;
    }
    const Eigen::HouseholderQR<Eigen::MatrixXd> qr(X);
    const Eigen::VectorXd fQr = qr.solve(y);
    const Eigen::VectorXd sigma = Eigen::JacobiSVD<Eigen::MatrixXd>(X).singularValues();
    const double condition = sigma(0) / sigma(transfit::kCoefficients - 1);
    const Eigen::MatrixXd R = qr.matrixQR().topRows(transfit::kCoefficients).triangularView<Eigen::Upper>();
    const Eigen::MatrixXd RInverse = R.triangularView<Eigen::Upper>().solve(
        Eigen::MatrixXd::Identity(transfit::kCoefficients, transfit::kCoefficients));
    const double s2 = (y - X * fQr).squaredNorm() / static_cast<double>(n - transfit::kCoefficients);
    const double rSquared =
        1.0 - (lnD - lnDCalc).squaredNorm() / (lnD.array() - lnD.mean()).matrix().squaredNorm();

    QVERIFY2(Relative(stats.conditionNumber, condition) < 1e-10, qPrintable(QString::number(stats.conditionNumber)));
    QVERIFY(Relative(*stats.rSquaredLnD, rSquared) < 1e-10);
    QVERIFY(Relative(stats.rmsLnDeviation, std::sqrt(lnDeviation.squaredNorm() / static_cast<double>(n))) < 1e-10);
    QVERIFY(Relative(stats.largestLnDeviation, lnDeviation.cwiseAbs().maxCoeff()) < 1e-10);
    QVERIFY(Relative(stats.rmsDDeviation, std::sqrt(dDeviation.squaredNorm() / static_cast<double>(n))) < 1e-10);
    QVERIFY(Relative(stats.largestDDeviation, dDeviation.cwiseAbs().maxCoeff()) < 1e-10);
    const double tolerance = 10.0 * condition * std::numeric_limits<double>::epsilon();
    for (int c = 0; c < transfit::kCoefficients; ++c) {
        QVERIFY2(Relative(stats.qrCoefficients[c], fQr(c)) < tolerance, qPrintable(QString::number(c)));
        const double error = std::sqrt(s2 * RInverse.row(c).squaredNorm());
        QVERIFY2(Relative((*stats.standardErrors)[c], error) < tolerance, qPrintable(QString::number(c)));
    }
}

void TestTransfitFitStatistics::tooFewRows()
{
    const std::vector<double> seven(7, 0.1);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             transfit::ComputeFitStatistics(seven, seven, 7.99e-7, 0.415, Coefficients{}));
}

// The curve spans the rows' ω, passes through each row's recalculated D and
// has no gap for the preset set.
void TestTransfitFitStatistics::fittedCurve()
{
    const FittedSet set = PresetSet();
    const transfit::FitPlot plot = transfit::MakeFitPlot("Data set 1", set.omega, set.d, set.dConst, set.omegaG, set.f);
    QCOMPARE(plot.measured.size(), std::size_t{29});
    QCOMPARE(plot.measured[1], (suite::PlotPoint{0.1, 1.095e-11}));
    QCOMPARE(plot.dDeviations[0], (suite::PlotPoint{0.05, set.dDeviation[0]}));
    QCOMPARE(plot.lnDeviations[0], (suite::PlotPoint{0.05, set.lnDeviation[0]}));
    QCOMPARE(plot.omegaG, 0.415);
    QCOMPARE(plot.heading, std::string("Data set 1: 29 rows, Dconst = 7.99e-07 cm²/s, ωg = 0.415"));
    QVERIFY(plot.figures.find("R² of ln D: 0.998146\n") != std::string::npos);
    QVERIFY(plot.figures.find("RMS deviation of D: 29.9681 %\n") != std::string::npos);
    QVERIFY(plot.figures.find("RMS deviation of ln D: 1.2169 %\n") != std::string::npos);
    QVERIFY(plot.figures.find("±") != std::string::npos && plot.figures.find("not reliable") == std::string::npos);
    QCOMPARE(plot.fitted.size(), std::size_t{1});
    const suite::Curve& curve = plot.fitted.front();
    QVERIFY(curve.size() >= 200);
    QCOMPARE(curve.front().x, 0.05);
    QCOMPARE(curve.back().x, 0.4);
    QCOMPARE(curve.front().y, std::exp(transfit::FittedLnD(0.05, set.dConst, set.omegaG, set.f)));
    QCOMPARE(curve.back().y, std::exp(transfit::FittedLnD(0.4, set.dConst, set.omegaG, set.f)));
    for (std::size_t k = 1; k < curve.size(); ++k) QVERIFY(curve[k].x > curve[k - 1].x);

    // ln D = ln Dconst + 4000(x² - x⁴) passes the double range for |x|
    // between about 0.49 and 0.87, where no row lies: two gaps, never zeros.
    Coefficients bump{};
    bump[0] = 4000;
    bump[2] = -4000;
    std::vector<double> omega;
    for (double x : {-1.0, -0.1, -0.05, -0.02, 0.02, 0.05, 0.1, 1.0}) omega.push_back(0.5 + x);
    const std::vector<double> d(omega.size(), 0.5);
    const transfit::FitPlot gapped = transfit::MakeFitPlot("Data set 2", omega, d, 1e-7, 0.5, bump);
    QCOMPARE(gapped.fitted.size(), std::size_t{3});
    QVERIFY(gapped.fitted[0].back().x < 0.5 - 0.87 && gapped.fitted[1].front().x > 0.5 - 0.49);
    for (const suite::Curve& run : gapped.fitted)
        for (const suite::PlotPoint& point : run) QVERIFY(point.y > 0 && std::isfinite(point.y));
}

QTEST_APPLESS_MAIN(TestTransfitFitStatistics)
#include "test_transfit_fit_statistics.moc"
