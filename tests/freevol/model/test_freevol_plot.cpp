#include <QTest>

#include <cmath>

#include "calc_error.h"
#include "diffusion_plot.h"
#include "free_volume.h"
#include "freevol_document.h"

using freevol::FreeVolumeParams;
using suite::PlotPoint;

namespace {

FreeVolumeParams PresetSet(double chi = 0.354)
{
    FreeVolumeParams p = freevol::WorkedExample();
    p.chi = chi;
    freevol::DeriveXi(p);
    return p;
}

/// The window's twelve preset rows with the results it shows.
std::vector<PlotPoint> PresetRows(const FreeVolumeParams& p)
{
    std::vector<PlotPoint> rows;
    for (double omega1 : {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.6, 0.7})
        rows.push_back({omega1, freevol::MutualDiffusion(p, omega1)});
    return rows;
}

/// Whether the model describes `member` at ω1: free volume above 0 and a
/// finite, positive value without a fault.
bool Described(const FreeVolumeParams& p, double omega1, double freevol::Diffusion::*member)
{
    if (!(freevol::AvailableFreeVolume(p, omega1) > 0.0)) return false;
    try {
        const double value = freevol::MutualAndSelfDiffusion(p, omega1).*member;
        return std::isfinite(value) && value > 0.0;
    } catch (const suite::CalcError&) {
        return false;
    }
}

}  // namespace

class TestFreevolPlot : public QObject {
    Q_OBJECT

private slots:
    void curvesFollowTheModel_data();
    void curvesFollowTheModel();
    void axisFitsEveryCurve();
};

void TestFreevolPlot::curvesFollowTheModel_data()
{
    QTest::addColumn<double>("chi");
    QTest::addColumn<bool>("dIsD");
    QTest::addColumn<double>("firstOmega1");  // of the curve's first run
    QTest::addColumn<double>("lastOmega1");   // of its last run

    // At 50 °C, ω1 below 0.01 overflows (0.005) or has no free volume
    // (0); D is 0 at ω1 = 1, D1 is not.
    QTest::newRow("D, presets") << 0.354 << true << 0.01 << 0.995;
    QTest::newRow("D1, presets") << 0.354 << false << 0.01 << 1.0;
    // χ = 1: 1 - 2χφ1 turns negative beyond φ1 = 0.5, where D is no value.
    QTest::newRow("D, χ = 1") << 1.0 << true << 0.01 << 0.455;
}

void TestFreevolPlot::curvesFollowTheModel()
{
    QFETCH(double, chi);
    QFETCH(bool, dIsD);
    QFETCH(double, firstOmega1);
    QFETCH(double, lastOmega1);

    const FreeVolumeParams p = PresetSet(chi);
    const freevol::DiffusionPlot plot = freevol::MakeDiffusionPlot(p, PresetRows(p));
    const auto member = dIsD ? &freevol::Diffusion::D : &freevol::Diffusion::D1;
    const std::vector<suite::Curve>& runs = dIsD ? plot.D : plot.D1;

    // Every one of the 201 samples is either on the curve with the model's
    // value, or a gap where the model gives none.
    std::size_t onCurve = 0;
    for (int k = 0; k <= 200; ++k) {
        const double omega1 = k / 200.0;
        const PlotPoint* found = nullptr;
        for (const suite::Curve& run : runs)
            for (const PlotPoint& point : run)
                if (std::fabs(point.x - omega1) < 1e-12) found = &point;
        QCOMPARE(found != nullptr, Described(p, omega1, member));
        if (found) {
            QCOMPARE(found->y, freevol::MutualAndSelfDiffusion(p, found->x).*member);
            ++onCurve;
        }
    }
    QCOMPARE(onCurve, suite::PointCount(runs));
    QVERIFY(!runs.empty());
    QVERIFY(std::fabs(runs.front().front().x - firstOmega1) < 1e-12);
    QVERIFY(std::fabs(runs.back().back().x - lastOmega1) < 1e-12);
}

// The axis reaches one decade below the smallest row result (1.064E-19) and
// up to the decade above every value drawn: D1 climbs to 3.3E-05 at ω1 = 1,
// far above the largest row (9.37E-07 at ω1 = 0.5). Rows without a positive D
// are no markers.
void TestFreevolPlot::axisFitsEveryCurve()
{
    const FreeVolumeParams p = PresetSet();
    std::vector<PlotPoint> rows = PresetRows(p);
    rows.push_back({1.0, 0.0});
    const freevol::DiffusionPlot plot = freevol::MakeDiffusionPlot(p, rows);
    QCOMPARE(plot.rows.size(), std::size_t{12});
    QCOMPARE(plot.yMin, freevol::MutualDiffusion(p, 0.05) / 10);
    QVERIFY(std::fabs(plot.yMin / 1.064e-20 - 1) < 1e-3);
    double high = 0;
    for (const auto* curve : {&plot.D, &plot.D1})
        for (const suite::Curve& run : *curve)
            for (const PlotPoint& point : run) high = std::max(high, point.y);
    QVERIFY(high > 10 * freevol::MutualDiffusion(p, 0.5));
    QVERIFY(plot.yMax >= high && high > plot.yMax / 10);
    QCOMPARE(plot.yMax, 1e-4);
}

QTEST_APPLESS_MAIN(TestFreevolPlot)
#include "test_freevol_plot.moc"
