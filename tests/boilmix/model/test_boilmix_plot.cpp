/*
 * Compares the two plotted curves, bubble temperature against solvent share and against polymer
 * fraction, with direct calls to the solver at the same blends. It recomputes each sample's
 * composition, looks the sample up by x and requires either the same temperature or a gap in both.
 * The marked point of the user's own blend and a blend without solvent are tested separately.
 */
#include <QTest>

#include <cmath>

#include "bubble_plot.h"
#include "worked_example.h"

using boilmix::BubbleState;
using suite::Curve;
using suite::PlotPoint;

Q_DECLARE_METATYPE(BubbleState)

namespace {

/// The sample of `runs` at x, or nothing.
const PlotPoint* Find(const std::vector<Curve>& runs, double x)
{
    // A curve is split into runs at its gaps, so all runs are searched. Samples lie at least
    // 0.0095 apart, so the 1e-12 margin absorbs rounding in x without matching a neighbour. The
    // result points into `runs`.
    for (const Curve& run : runs)
        for (const PlotPoint& point : run)
            if (std::fabs(point.x - x) < 1e-12) return &point;
    return nullptr;
}

/// Solvents that barely boil: at 1000 °C their vapour pressures are about
/// 3,000 mmHg, so a blend diluted by much polymer never reaches 760 mmHg.
BubbleState WeakSolvents()
{
    BubbleState s = boilmix::WorkedExample();
    s.A1 = s.A2 = 4.6;
    return s;
}

}  // namespace

class TestBoilmixPlot : public QObject {
    Q_OBJECT

private slots:
    void curvesFollowTheSolver_data();
    void curvesFollowTheSolver();
    void ownPoint();
    void noBlend();
};

void TestBoilmixPlot::curvesFollowTheSolver_data()
{
    QTest::addColumn<BubbleState>("state");
    QTest::addColumn<bool>("gaps");

    QTest::newRow("worked example") << boilmix::WorkedExample() << false;
    QTest::newRow("weak solvents: no bubble temperature at high φ3") << WeakSolvents() << true;
}

// Every sample is on its curve with the solver's temperature, or is a gap
// where the solver finds none; nothing is drawn at 0.
void TestBoilmixPlot::curvesFollowTheSolver()
{
    QFETCH(BubbleState, state);
    QFETCH(bool, gaps);

    const boilmix::BubblePlot plot = boilmix::MakeBubblePlot(state);
    QVERIFY(plot.hasBlend);
    const double solvent = state.phi1 + state.phi2;
    const double share = state.phi1 / solvent;
    int missing = 0;
    for (int k = 0; k <= 100; ++k) {
        // The share curve holds phi3 and splits the solvent total: for the worked example, k = 50
        // gives 0.36895 of each solvent. The polymer curve holds the split and takes phi3 to
        // 0.475.
        const double r = k / 100.0;
        const PlotPoint* point = Find(plot.versusShare, r);
        const auto T = boilmix::BubbleTemperatureAt(state, r * solvent, (1 - r) * solvent, state.phi3);
        // Passing this check also means that T has a value wherever a point exists, so the next
        // line may dereference it.
        QCOMPARE(point != nullptr, T.has_value());
        if (point) QCOMPARE(point->y, *T);

        const double phi3 = 0.95 * r;
        const PlotPoint* polymerPoint = Find(plot.versusPolymer, phi3);
        const auto polymerT = boilmix::BubbleTemperatureAt(state, share * (1 - phi3), (1 - share) * (1 - phi3), phi3);
        QCOMPARE(polymerPoint != nullptr, polymerT.has_value());
        if (polymerPoint) QCOMPARE(polymerPoint->y, *polymerT);
        missing += !point + !polymerPoint;
    }
    QCOMPARE(missing > 0, gaps);
    // Two curves of 101 samples make 202; the count catches extra or duplicate points that the
    // lookups would miss.
    QCOMPARE(suite::PointCount(plot.versusShare) + suite::PointCount(plot.versusPolymer), std::size_t(202 - missing));
}

// The worked example's own case: φ1/(φ1+φ2) ≈ 0.506, φ3 = 0.2621, T ≈ 72.7 °C.
void TestBoilmixPlot::ownPoint()
{
    BubbleState state = boilmix::WorkedExample();
    // The plot is made before the solve fills `state`, so its own point cannot borrow the solved
    // temperature.
    const boilmix::BubblePlot plot = boilmix::MakeBubblePlot(state);
    boilmix::SolveBubbleTemperature(state);
    QVERIFY(plot.ownShare && plot.ownPolymer);
    QCOMPARE(plot.ownShare->x, 0.3732 / (0.3732 + 0.3647));
    QCOMPARE(plot.ownShare->y, state.T);
    QCOMPARE(plot.ownPolymer->x, state.phi3);
    QCOMPARE(plot.ownPolymer->y, state.T);
    QVERIFY(std::fabs(state.T - 72.7) < 0.05);
}

void TestBoilmixPlot::noBlend()
{
    BubbleState state = boilmix::WorkedExample();
    // With no solvent the share phi1 / (phi1 + phi2) would be 0 / 0, so the plot must come back
    // empty.
    state.phi1 = state.phi2 = 0.0;
    state.phi3 = 1.0;
    const boilmix::BubblePlot plot = boilmix::MakeBubblePlot(state);
    QVERIFY(!plot.hasBlend);
    QVERIFY(plot.versusShare.empty() && plot.versusPolymer.empty());
    QVERIFY(!plot.ownShare && !plot.ownPolymer);
}

QTEST_APPLESS_MAIN(TestBoilmixPlot)
#include "test_boilmix_plot.moc"
