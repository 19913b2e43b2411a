#include <QTest>
#include <cmath>
#include <vector>

#include "bubble_temperature.h"
#include "worked_example.h"

using boilmix::BubbleState;
using boilmix::SearchPoint;
using boilmix::WorkedExample;

// Lets addColumn and QFETCH carry the type in a test-data column; the macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(BubbleState)
Q_DECLARE_METATYPE(suite::ErrorKind)

namespace {

/// The worked example with other fractions (phi3 follows them).
BubbleState WithFractions(double phi1, double phi2)
{
    // Only the fractions change, so phi3 must be recomputed here: left alone, it would still be
    // the worked example's 0.2621 and the three would no longer sum to 1.
    BubbleState s = WorkedExample();
    s.phi1 = phi1;
    s.phi2 = phi2;
    s.phi3 = boilmix::PolymerFraction(phi1, phi2);
    return s;
}

bool Close(double actual, double expected, double relative = 1e-12)
{
    // The tolerance is relative above 1 and absolute below it: 1e-12 allows about 9.5e-10 at 954.1
    // but a plain 1e-12 at an expected 0, where a relative one would allow nothing. A NaN fails,
    // as its comparison is false.
    return std::fabs(actual - expected) <= relative * std::max(1.0, std::fabs(expected));
}

QList<double> StageTemperatures(const std::vector<SearchPoint>& trace, int stage)
{
    QList<double> temperatures;
    for (const SearchPoint& point : trace)
        if (point.stage == stage) temperatures.append(point.T);
    return temperatures;
}

/// The result fields of BubbleState that a solve writes, by name.
const QList<QPair<QString, double BubbleState::*>> kWrittenFields{
    {"V1", &BubbleState::V1},       {"V2", &BubbleState::V2},       {"R1", &BubbleState::R1},
    {"R2", &BubbleState::R2},       {"P1sat", &BubbleState::P1sat}, {"P2sat", &BubbleState::P2sat},
    {"p1", &BubbleState::p1},       {"p2", &BubbleState::p2},
};

// Marks a field the solve has not touched. It is compared exactly, so it must be a value no row's
// solve can produce.
constexpr double kUnwritten = -12345.0;

}  // namespace

class BubbleTemperatureTest : public QObject {
    Q_OBJECT

private slots:
    void polymerFraction_data();
    void polymerFraction();
    void floryHugginsTerm_data();
    void floryHugginsTerm();
    void antoinePressure_data();
    void antoinePressure();
    void workedExample();
    void activityForms_data();
    void activityForms();
    void searchPath_data();
    void searchPath();
    void faults_data();
    void faults();
    void searchBounds_data();
    void searchBounds();
};

void BubbleTemperatureTest::polymerFraction_data()
{
    QTest::addColumn<double>("phi1");
    QTest::addColumn<double>("phi2");
    QTest::addColumn<double>("phi3");

    // 1 - (0.3732 + 0.3647): the worked example.
    QTest::newRow("worked example") << 0.3732 << 0.3647 << 0.2621;
    // 1 - (0.7 + 0.6) = -0.3: the result is neither clamped to 0 nor rejected.
    QTest::newRow("fractions over 1 give a negative polymer") << 0.7 << 0.6 << -0.3;
}

void BubbleTemperatureTest::polymerFraction()
{
    QFETCH(double, phi1);
    QFETCH(double, phi2);
    QFETCH(double, phi3);
    QVERIFY(Close(boilmix::PolymerFraction(phi1, phi2), phi3));
}

void BubbleTemperatureTest::floryHugginsTerm_data()
{
    QTest::addColumn<double>("phiS");
    QTest::addColumn<double>("phiO");
    QTest::addColumn<double>("phiP");
    QTest::addColumn<double>("chiSP");
    QTest::addColumn<double>("chiOP");
    QTest::addColumn<double>("chiSO");
    QTest::addColumn<double>("Vs");
    QTest::addColumn<double>("Vo");
    QTest::addColumn<double>("term");

    // Molar volumes are molecular weight over density: 92.13 / 0.86 = 107.128 and 72.11 / 0.88 =
    // 81.943, the same V1 and V2 that workedExample expects of a solve. The S columns belong to
    // the solvent the term is for and the O columns to the other one, so the solvent 2 row swaps
    // both sets.
    const double V1 = 92.13 / 0.86, V2 = 72.11 / 0.88;
    // Worked example, computed independently from the formula in double precision.
    QTest::newRow("worked example, solvent 1")
        << 0.3732 << 0.3647 << 0.2621 << 0.354 << 0.34 << 1.0 << V1 << V2 << 0.39427381819070395;
    // Solvent 2 takes chi12 as it is, not scaled by V2/V1.
    QTest::newRow("worked example, solvent 2")
        << 0.3647 << 0.3732 << 0.2621 << 0.34 << 0.354 << 1.0 << V2 << V1 << 0.6170574105801243;
    // A pure solvent has activity 1: ln(a/phi) = 0.
    QTest::newRow("pure solvent") << 1.0 << 0.0 << 0.0 << 0.5 << 0.4 << 1.2 << 100.0 << 80.0 << 0.0;
    // Solvent and polymer alone: ln(a/phi) = phiP + chi phiP^2 (Flory-Huggins, infinite chain).
    QTest::newRow("solvent in polymer") << 0.6 << 0.0 << 0.4 << 0.5 << 0.9 << 2.0 << 100.0 << 80.0 << 0.48;
    // Two solvents of equal molar volume: ln(gamma) = chi phiO^2 (regular solution).
    QTest::newRow("two solvents, equal volumes") << 0.3 << 0.7 << 0.0 << 0.5 << 0.9 << 1.2 << 90.0 << 90.0 << 0.588;
}

void BubbleTemperatureTest::floryHugginsTerm()
{
    QFETCH(double, phiS);
    QFETCH(double, phiO);
    QFETCH(double, phiP);
    QFETCH(double, chiSP);
    QFETCH(double, chiOP);
    QFETCH(double, chiSO);
    QFETCH(double, Vs);
    QFETCH(double, Vo);
    QFETCH(double, term);
    const double actual = boilmix::FloryHugginsTerm(phiS, phiO, phiP, chiSP, chiOP, chiSO, Vs, Vo);
    // Seventeen significant digits identify a double exactly, so a failure shows even a difference
    // in the last bit.
    QVERIFY2(Close(actual, term), qPrintable(QString::number(actual, 'g', 17)));
}

// Each row brings its own relative tolerance: 1e-3 against measured boiling points, 1e-12 against
// computed values, and 0 where the result must be exact.
void BubbleTemperatureTest::antoinePressure_data()
{
    QTest::addColumn<double>("A");
    QTest::addColumn<double>("B");
    QTest::addColumn<double>("C");
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("pressure");
    QTest::addColumn<double>("relative");

    // Measured normal boiling points: toluene 110.6 °C, THF 66 °C; the
    // worked example's constants give 760 mmHg there within 0.1 %.
    QTest::newRow("toluene boils at 110.6 °C") << 6.95464 << 1344.8 << 219.482 << 110.6 << 760.0 << 1e-3;
    // 1202.29 / (226.25 + 66) = 4.11391 and 10^(6.99514 - 4.11391) is about 760.7 mmHg, 0.096 %
    // above 760, so this row has almost no room for a tighter tolerance.
    QTest::newRow("THF boils at 66 °C") << 6.99514 << 1202.29 << 226.25 << 66.0 << 760.0 << 1e-3;
    // Worked example, first grid point, computed independently in double precision.
    QTest::newRow("toluene at 80 °C") << 6.95464 << 1344.8 << 219.482 << 80.0 << 291.21911288487445 << 1e-12;
    // A whole exponent is an exact power of ten: 4 - 100/(80 + 20) = 3.
    QTest::newRow("whole exponent") << 4.0 << 100.0 << 20.0 << 80.0 << 1000.0 << 0.0;
}

void BubbleTemperatureTest::antoinePressure()
{
    QFETCH(double, A);
    QFETCH(double, B);
    QFETCH(double, C);
    QFETCH(double, T);
    QFETCH(double, pressure);
    QFETCH(double, relative);
    const double actual = boilmix::AntoinePressure(A, B, C, T);
    // The bound scales with the pressure alone, without the floor that Close has, so a tolerance
    // of 0 demands equality. The expected pressure must be positive.
    QVERIFY2(std::fabs(actual - pressure) <= relative * pressure, qPrintable(QString::number(actual, 'g', 17)));
}

void BubbleTemperatureTest::activityForms_data()
{
    // The worked example in both forms, against an independent calculation
    // (Brent's root of a1·p1,sat + a2·p2,sat = 760 mmHg to 1e-12 K): only
    // solvent 2's term differs. The search stops within 0.01 % of 760 mmHg,
    // about 0.003 K.
    QTest::addColumn<QString>("form");
    QTest::addColumn<double>("T");
    QTest::newRow("boilmix's") << "boilmix" << 72.6854;
    QTest::newRow("consistent") << "consistent" << 74.147;
}

void BubbleTemperatureTest::activityForms()
{
    QFETCH(QString, form);
    QFETCH(double, T);
    BubbleState s = WorkedExample();
    s.activity = boilmix::ParseActivityForm(form.toStdString());
    boilmix::SolveBubbleTemperature(s);
    QVERIFY2(std::fabs(s.T - T) < 5e-3, qPrintable(QString::number(s.T, 'g', 8)));
    QVERIFY(Close(s.R1, 0.39427381819070395));
}

void BubbleTemperatureTest::workedExample()
{
    // The window's default inputs; every expected value computed independently
    // from the same formulas in double precision.
    BubbleState s = WorkedExample();
    std::vector<SearchPoint> trace;
    boilmix::SolveBubbleTemperature(s, &trace);

    // The intermediate results come first: both molar volumes and both ln(a/phi) values depend on
    // the composition but not on temperature, so they hold for the whole search.
    QVERIFY(Close(s.V1, 107.12790697674419));
    QVERIFY(Close(s.V2, 81.94318181818181));
    QVERIFY(Close(s.R1, 0.39427381819070395));
    QVERIFY(Close(s.R2, 0.6170574105801243));

    // 80 °C above 760 mmHg goes down, 70 °C at or below turns back: bracket
    // 70-80 °C, then three false-position steps, the lower end replaced twice.
    const std::vector<SearchPoint> expected{
        {1, 80.0, 954.1048379194643},
        {1, 70.0, 697.1736347094009},
        {2, 72.44526022941764, 754.2060490515266},
        {2, 72.66422999860495, 759.4883750235444},
        {2, 72.68351491982077, 759.9549972628628},
    };
    // The sizes must agree before the loop, which indexes both vectors by the trace's length;
    // QCOMPARE leaves the test on a mismatch. The first false-position point follows from the
    // bracket: 70 + 10 * (760 - 697.174) / (954.105 - 697.174) = 72.445.
    QCOMPARE(trace.size(), expected.size());
    for (std::size_t i = 0; i < trace.size(); ++i) {
        QCOMPARE(trace[i].stage, expected[i].stage);
        // Pressures get a looser 1e-11 because they come from exponentials, which magnify rounding
        // in the exponent.
        QVERIFY2(Close(trace[i].T, expected[i].T) && Close(trace[i].P, expected[i].P, 1e-11),
                 qPrintable(QString("point %1: %2 °C, %3 mmHg").arg(i).arg(trace[i].T, 0, 'g', 17).arg(trace[i].P, 0, 'g', 17)));
    }

    // The last trial is the answer: 759.955 mmHg is 5.9e-5 of 760 away, within the limit of 1e-4,
    // while the trial before it, at 759.488, was still 6.7e-4 away.
    QVERIFY(Close(s.T, 72.68351491982077));
    QVERIFY(Close(s.P1sat, 224.78617730128641, 1e-11));
    QVERIFY(Close(s.P2sat, 940.1754391647422, 1e-11));
    // A partial pressure is phi * exp(R) * Psat: 0.3732 * 1.4833 * 224.786 = 124.435. The two add
    // up to the last pressure in the trace, 759.955.
    QVERIFY(Close(s.p1, 124.43489351127565, 1e-11));
    QVERIFY(Close(s.p2, 635.5201037515872, 1e-11));
}

// A walk that goes down ends at the first grid point at or below 760 mmHg, one that goes up at the
// first point above it. The last two grid temperatures of a row therefore bracket its bubble
// temperature.
void BubbleTemperatureTest::searchPath_data()
{
    QTest::addColumn<BubbleState>("state");
    QTest::addColumn<QList<double>>("gridTemperatures");
    QTest::addColumn<int>("falsePositionSteps");
    QTest::addColumn<double>("bubbleT");

    // Expected values computed independently from the formulas in double precision.
    QTest::newRow("one step down") << WorkedExample() << QList<double>{80, 70} << 3 << 72.68351491982077;
    QTest::newRow("two steps down") << [] {
        BubbleState s = WorkedExample();
        s.chi12 = 2.0;
        return s;
    }() << QList<double>{80, 70, 60} << 3 << 65.45793837858214;
    // Raising A from 6.95464 and 6.99514 to 7.5 multiplies the vapour pressures by about 3.5 and
    // 3.2 at every temperature, which pushes the crossing down between 30 and 40 °C.
    QTest::newRow("five steps down") << [] {
        BubbleState s = WorkedExample();
        s.A1 = 7.5;
        s.A2 = 7.5;
        return s;
    }() << QList<double>{80, 70, 60, 50, 40, 30} << 2 << 39.771280139665265;
    // With phi3 at 0.8 the solvents are dilute enough to stay below 760 mmHg at 80 °C, so the walk
    // turns upwards.
    QTest::newRow("two steps up") << WithFractions(0.1, 0.1) << QList<double>{80, 90, 100} << 2 << 98.1097987459588;
    // Dilute solvents boil near 200 °C: far within the walk's bounds.
    QTest::newRow("twelve steps up") << WithFractions(0.01, 0.01)
                                     << QList<double>{80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200}
                                     << 2 << 199.14996575143027;
    // Exactly 760 mmHg at 80 °C counts as "at or below" and steps up: solvent 1
    // gives 10^(4 - 100/(80 + 20)) * 0.76 = 760 with ln(a/phi) = 0, solvent 2
    // has a vapour pressure that underflows to 0.
    QTest::newRow("exactly 760 mmHg steps up") << [] {
        // The bracket becomes 80 to 90 °C with its lower end exactly on target, so the secant
        // gives 80 + 10 * 0 = 80 and a single step converges.
        BubbleState s;
        s.phi1 = 0.76;
        s.phi2 = 0.24;
        s.phi3 = boilmix::PolymerFraction(s.phi1, s.phi2);
        s.A1 = 4;
        s.B1 = 100;
        s.C1 = 20;
        s.A2 = -400.5;
        // Equal molar volumes leave no size difference between the solvents in ln(a/phi). Zeros
        // here would make M / rho an invalid 0 / 0.
        s.M1 = s.M2 = s.rho1 = s.rho2 = 1;
        return s;
    }() << QList<double>{80, 90} << 1 << 80.0;
}

void BubbleTemperatureTest::searchPath()
{
    QFETCH(BubbleState, state);
    QFETCH(QList<double>, gridTemperatures);
    QFETCH(int, falsePositionSteps);
    QFETCH(double, bubbleT);

    std::vector<SearchPoint> trace;
    boilmix::SolveBubbleTemperature(state, &trace);

    QCOMPARE(StageTemperatures(trace, 1), gridTemperatures);
    QCOMPARE(StageTemperatures(trace, 2).size(), falsePositionSteps);
    QVERIFY2(Close(state.T, bubbleT), qPrintable(QString::number(state.T, 'g', 17)));
    // The state must hold the last point tried, not an end of the bracket. The grid comparison
    // above has already ruled out an empty trace.
    QCOMPARE(trace.back().T, state.T);
    QVERIFY(std::fabs((state.p1 + state.p2 - 760.0) / 760.0) < 1e-4);
}

// The lists of unwritten fields fix the order of a solve: V1 and V2, then R1 and R2, then P1sat,
// P2sat and the partial pressures. Changing the order of these steps changes which fields survive
// a fault.
void BubbleTemperatureTest::faults_data()
{
    QTest::addColumn<BubbleState>("state");
    QTest::addColumn<suite::ErrorKind>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("unwritten");

    // The Japanese texts for floating-point division by zero, overflow and invalid operation are
    // compared word for word.
    const QString divide = "0 による浮動小数点数除算";
    const QString overflow = "浮動小数点数のオーバーフロー";
    const QString invalid = "不正な浮動小数点数演算命令";
    const QStringList all{"V1", "V2", "R1", "R2", "P1sat", "P2sat", "p1", "p2"};

    // Each row stores a copy of s, so s can be reused, but it must be reset to the worked example
    // first or the previous row's fault would remain in it.
    BubbleState s = WorkedExample();
    s.rho1 = 0;
    QTest::newRow("density of solvent 1 is 0") << s << suite::ErrorKind::DivideByZero << divide << all;

    s = WorkedExample();
    // V2 = 0 / 0.88 = 0 is a valid result and is written; the fault comes only when R1 divides by
    // V2.
    s.M2 = 0;
    QTest::newRow("molecular weight of solvent 2 is 0")
        << s << suite::ErrorKind::DivideByZero << divide << QStringList{"R1", "R2", "P1sat", "P2sat", "p1", "p2"};

    s = WorkedExample();
    // 0 / 0 is an invalid operation, unlike the nonzero weight over 0 in the first row, which is a
    // division by zero.
    s.M1 = 0;
    s.rho1 = 0;
    QTest::newRow("0 g/mol at 0 g/cm3") << s << suite::ErrorKind::InvalidOperation << invalid << all;

    // 80 + C1 = 0 at the first grid point.
    s = WorkedExample();
    s.C1 = -80;
    QTest::newRow("Antoine singular at 80 °C")
        << s << suite::ErrorKind::DivideByZero << divide << QStringList{"P1sat", "P2sat", "p1", "p2"};

    // ln(a1/phi1) near 1650: its exponential is beyond the double range.
    s = WorkedExample();
    // A double's exponential overflows above about 709.8. Both vapour pressures are already
    // written when the activity of solvent 1 fails.
    s.chi13 = 1e4;
    QTest::newRow("activity overflows") << s << suite::ErrorKind::Overflow << overflow << QStringList{"p1", "p2"};

    s = WorkedExample();
    // 10^(400 - 1202.29 / 306.25) is about 10^396, past the largest double near 1.8e308. P1sat
    // comes earlier and keeps its new value.
    s.A2 = 400;
    QTest::newRow("vapour pressure overflows")
        << s << suite::ErrorKind::Overflow << overflow << QStringList{"P2sat", "p1", "p2"};
}

void BubbleTemperatureTest::faults()
{
    QFETCH(BubbleState, state);
    QFETCH(suite::ErrorKind, kind);
    QFETCH(QString, message);
    QFETCH(QStringList, unwritten);

    // Marking the fields first makes the final check work both ways: a listed field must still
    // hold the mark, and an unlisted one must have lost it.
    for (const auto& [name, field] : kWrittenFields) state.*field = kUnwritten;
    try {
        boilmix::SolveBubbleTemperature(state);
        QFAIL("the solve did not fail");
    } catch (const suite::CalcError& error) {
        QCOMPARE(error.kind(), kind);
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
    // Fields written before the fault keep their new values, the rest their old.
    for (const auto& [name, field] : kWrittenFields)
        QVERIFY2((state.*field == kUnwritten) == unwritten.contains(name), qPrintable(name));
}

void BubbleTemperatureTest::searchBounds_data()
{
    QTest::addColumn<BubbleState>("state");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("lastGridTemperature");
    QTest::addColumn<int>("falsePositionSteps");

    const QString neverReaches = "No bubble temperature found: the total pressure does not reach 760 mmHg.";
    const QString noConvergence = "No bubble temperature found: the search did not converge.";

    // Without solvent the pressure is 0 at every temperature, so the walk climbs through all 93
    // grid points from 80 to 1000 °C and never gets a bracket to refine.
    QTest::newRow("no solvent: climbs to 1000 °C") << WithFractions(0, 0) << neverReaches << 1000.0 << 0;
    QTest::newRow("negative fractions") << WithFractions(-0.1, -0.2) << neverReaches << 1000.0 << 0;
    // Solvent 1 stays above 760 mmHg down to -210 °C; -220 °C lies beyond its
    // singularity at T + C1 = 0.
    QTest::newRow("stops short of the Antoine singularity") << [] {
        // Solvent 1 now has a vapour pressure near 10^5 mmHg almost regardless of temperature. At
        // -210 °C T + C1 is still 9.482, but at -220 °C it would be -0.518, across the
        // singularity.
        BubbleState s = WorkedExample();
        s.A1 = 5;
        s.B1 = 1;
        return s;
    }() << neverReaches << -210.0 << 0;
    QTest::newRow("stops at absolute zero") << [] {
        // C = 1000 moves both singularities to -1000 °C, so here the walk is stopped by absolute
        // zero: -270 is the last multiple of ten above -273.15 °C.
        BubbleState s = WorkedExample();
        s.A1 = 5;
        s.B1 = 1;
        s.C1 = 1000;
        s.C2 = 1000;
        return s;
    }() << neverReaches << -270.0 << 0;
    // Pure solvent 1 from 100 mmHg at 80 °C to 10^30 at 90 °C: the secant
    // lands on 80 °C again and again.
    QTest::newRow("false position stalls") << [] {
        // At 80 °C T + C1 = 1 gives 10^(32.8 - 30.8) = 100, and at 90 °C 11 gives 10^(32.8 - 2.8)
        // = 10^30. The secant moves 10 * 660 / 10^30 °C, which is lost when added to 80, so only
        // the step limit ends the search.
        BubbleState s = WithFractions(1, 0);
        s.A1 = 32.8;
        s.B1 = 30.8;
        s.C1 = -79;
        return s;
    }() << noConvergence << 90.0 << boilmix::kMaxFalsePositionSteps;
}

void BubbleTemperatureTest::searchBounds()
{
    QFETCH(BubbleState, state);
    QFETCH(QString, message);
    QFETCH(double, lastGridTemperature);
    QFETCH(int, falsePositionSteps);

    std::vector<SearchPoint> trace;
    // The first run checks the exception's type and fills the trace, which keeps its points
    // although the solve throws. The second run checks the message and passes no trace, so the
    // counts below belong to the first run alone.
    QVERIFY_THROWS_EXCEPTION(boilmix::NoBubbleTemperature, boilmix::SolveBubbleTemperature(state, &trace));
    try {
        boilmix::SolveBubbleTemperature(state);
    } catch (const boilmix::NoBubbleTemperature& error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
    QCOMPARE(StageTemperatures(trace, 1).back(), lastGridTemperature);
    // False position starts only once two grid points bracket 760 mmHg, so a walk that never
    // crosses it must leave no stage 2 points.
    QCOMPARE(StageTemperatures(trace, 2).size(), falsePositionSteps);
}

// No application object is created, which is enough for a model without widgets. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(BubbleTemperatureTest)
#include "test_boilmix_model.moc"
