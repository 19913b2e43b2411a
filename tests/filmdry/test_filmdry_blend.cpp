#include <QTest>
#include <cmath>

#include "blend_system.h"
#include "calc_error.h"
#include "drying_run.h"

using filmdry::DryingParams;
using filmdry::DryingResult;
using filmdry::DryingRow;
using filmdry::RunDrying;

Q_DECLARE_METATYPE(DryingParams)

namespace {

double RelativeError(double value, double expected) { return std::fabs(value - expected) / std::fabs(expected); }

/// The worked example's toluene given again as solvent 2, with no
/// interaction between the two: the film is the worked example's.
DryingParams TolueneTwice(double omega1, double omega2)
{
    DryingParams p;
    p.omega1 = omega1;
    p.solvent2_omega = omega2;
    p.solvent2_m = p.m1;
    p.solvent2_rho = p.rho_s;
    p.solvent2_antoine_a = p.antoine_a;
    p.solvent2_antoine_b = p.antoine_b;
    p.solvent2_antoine_c = p.antoine_c;
    p.solvent2_latent_heat = p.latent_heat;
    p.solvent2_v_star = p.v1_star;
    p.solvent2_k_gamma = p.k11_gamma;
    p.solvent2_k_minus_tg = p.k21_minus_tg1;
    p.solvent2_d0 = p.d0;
    p.solvent2_e = p.e;
    p.solvent2_chi = p.chi;
    p.chi_solvents = 0.0;
    return p;
}

/// A second solvent unlike the first: lighter, more volatile, with a χ of
/// its own and an interaction with solvent 1. Made-up constants that give
/// the model's terms different weights, for the tests of its algebra.
DryingParams UnlikeSolvents()
{
    DryingParams p = TolueneTwice(0.3, 0.2);
    p.solvent2_m = 119.4;
    p.solvent2_rho = 1.48;
    p.solvent2_antoine_a = 6.9;
    p.solvent2_antoine_b = 1170.0;
    p.solvent2_antoine_c = 227.0;
    p.solvent2_latent_heat = 250.0;
    p.solvent2_v_star = 0.51;
    p.solvent2_k_gamma = 0.00093;
    p.solvent2_k_minus_tg = -51.0;
    p.solvent2_d0 = 0.0002;
    p.solvent2_e = 0.5;
    p.solvent2_chi = 0.4;
    p.chi_solvents = 0.3;
    p.solvent2_p_air = 5.0;
    p.p1_air = 2.0;
    return p;
}

}  // namespace

class TestFilmdryBlend : public QObject {
    Q_OBJECT

private slots:
    void identicalSolventsAreOne_data();
    void identicalSolventsAreOne();
    void sharesStayEqual();
    void vanishingSolvent();
    void massBalancePerSolvent();
    void equilibriumWithTheAir();
    void jacobianMatchesDifferences_data();
    void jacobianMatchesDifferences();
    void phaseSplitStops();
    void badSecondSolvent_data();
    void badSecondSolvent();
};

void TestFilmdryBlend::identicalSolventsAreOne_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<QString>("quantity");
    QTest::newRow("mean omega at 10 s") << 10.0 << "omega";
    QTest::newRow("mean omega at 60 s") << 60.0 << "omega";
    QTest::newRow("mean omega at 600 s") << 600.0 << "omega";
    QTest::newRow("T at 10 s") << 10.0 << "T";
    QTest::newRow("dry time") << 600.0 << "dry time";
}

void TestFilmdryBlend::identicalSolventsAreOne()
{
    // Toluene split in two halves is the worked example's one solvent.
    QFETCH(double, t);
    QFETCH(QString, quantity);
    const double times[] = {t};
    const DryingResult one = RunDrying(DryingParams{}, times);
    const DryingResult two = RunDrying(TolueneTwice(0.25, 0.25), times);
    QCOMPARE(two.status, filmdry::RunStatus::Completed);
    const DryingRow &a = one.rows.at(0), &b = two.rows.at(0);
    double value = 0, expected = 0;
    if (quantity == "omega") value = b.omega1Mean + b.omega2Mean, expected = a.omega1Mean;
    else if (quantity == "T") value = b.T, expected = a.T;
    else value = two.dryTime.value_or(-1), expected = one.dryTime.value_or(-2);
    QVERIFY2(RelativeError(value, expected) < 1e-4,
             qPrintable(QString("%1 against %2").arg(value, 0, 'g', 10).arg(expected, 0, 'g', 10)));
}

void TestFilmdryBlend::sharesStayEqual()
{
    const DryingParams p = TolueneTwice(0.25, 0.25);
    const std::vector<double> times = filmdry::EvenTimes(p.t_end, 13);
    const DryingResult r = RunDrying(p, times, times);
    for (const filmdry::DryingProfile& profile : r.profiles)
        for (std::size_t k = 0; k < profile.omega1.size(); ++k) {
            const double share = profile.omega1[k] / (profile.omega1[k] + profile.omega2[k]);
            QVERIFY2(std::fabs(share - 0.5) < 1e-10, qPrintable(QString("t %1, node %2: %3").arg(profile.t).arg(k).arg(share - 0.5)));
        }
}

void TestFilmdryBlend::vanishingSolvent()
{
    // Both at tolerances tight enough that the integrators' own errors,
    // which differ with their unknowns, stay below the limit's.
    filmdry::DryingNumerics tight;
    tight.relativeTolerance = 1e-9;
    const std::vector<double> times = {10.0, 60.0, 600.0};
    const DryingResult one = RunDrying(DryingParams{}, times, {}, tight);
    DryingParams trace = UnlikeSolvents();
    trace.omega1 = 0.5;
    trace.solvent2_omega = 1e-9;
    trace.p1_air = 0.0;
    trace.solvent2_p_air = 0.0;
    const DryingResult r = RunDrying(trace, times, {}, tight);
    for (std::size_t k = 0; k < times.size(); ++k) {
        QVERIFY2(RelativeError(r.rows[k].omega1Mean, one.rows[k].omega1Mean) < 1e-6,
                 qPrintable(QString("t %1: %2 against %3").arg(times[k]).arg(r.rows[k].omega1Mean, 0, 'g', 10)
                                .arg(one.rows[k].omega1Mean, 0, 'g', 10)));
        QVERIFY(RelativeError(r.rows[k].T, one.rows[k].T) < 1e-6);
    }
}

void TestFilmdryBlend::massBalancePerSolvent()
{
    DryingParams p = UnlikeSolvents();
    p.line_speed = 2.0;
    p.zones = {{4.0, 70, 30, 30, 1.3, 1.0, filmdry::kNone, 3.0}, {6.0, 110, 30, 30, 2.0, 0.0, filmdry::kNone, 0.0, 1.0}};
    const DryingResult r = RunDrying(p, filmdry::ZoneTimes(p, 31));
    QCOMPARE(r.status, filmdry::RunStatus::Completed);
    const DryingRow& first = r.rows.front();
    for (const DryingRow& row : r.rows) {
        QVERIFY2(std::fabs(row.solvent + row.evaporated - first.solvent) < 1e-8 * first.solvent,
                 qPrintable(QString("t %1, solvent 1").arg(row.t)));
        QVERIFY2(std::fabs(row.solvent2 + row.evaporated2 - first.solvent2) < 1e-8 * first.solvent2,
                 qPrintable(QString("t %1, solvent 2").arg(row.t)));
    }
}

void TestFilmdryBlend::equilibriumWithTheAir()
{
    // Held at 50 °C with both vapours in the air, the film comes to the
    // composition where each solvent's a_i·p_i,sat is its p_i in the air:
    // the air is made for u1 = 0.2, u2 = 0.15.
    DryingParams p = UnlikeSolvents();
    p.isothermal = true;
    p.t_air = 50;
    p.thickness = 5;
    p.k_gas = 10;
    p.t_end = 2e4;
    const double u1 = 0.2, u2 = 0.15;
    {
        const filmdry::BlendSystem system(p, 20, 5.0);
        const std::array<double, 2> a = system.Activities(u1, u2);
        p.p1_air = a[0] * system.SaturationPressure(p.t_air, 0);
        p.solvent2_p_air = a[1] * system.SaturationPressure(p.t_air, 1);
    }
    const filmdry::BlendSystem system(p, 20, 5.0);
    const double expected[2] = {system.Omega(u1, u2, 0), system.Omega(u1, u2, 1)};
    const double times[] = {p.t_end};
    const DryingRow row = RunDrying(p, times).rows.at(0);
    const double got[4] = {row.omega1Surface, row.omega2Surface, row.omega1Mean, row.omega2Mean};
    for (int k = 0; k < 4; ++k)
        QVERIFY2(std::fabs(got[k] - expected[k % 2]) < 1e-6,
                 qPrintable(QString("%1: %2, equilibrium %3").arg(k).arg(got[k], 0, 'g', 9).arg(expected[k % 2], 0, 'g', 9)));
}

void TestFilmdryBlend::jacobianMatchesDifferences_data()
{
    QTest::addColumn<DryingParams>("params");
    QTest::addColumn<double>("T");
    QTest::newRow("unlike solvents at 60 °C") << UnlikeSolvents() << 60.0;
    DryingParams isothermal = UnlikeSolvents();
    isothermal.isothermal = true;
    isothermal.t_air = 90;
    QTest::newRow("isothermal at 90 °C") << isothermal << 90.0;
}

void TestFilmdryBlend::jacobianMatchesDifferences()
{
    QFETCH(DryingParams, params);
    QFETCH(double, T);
    const filmdry::BlendSystem system(params, 10, 20.0);
    std::vector<double> y = system.InitialState();
    const int n = system.Nodes();
    // Wet at the substrate, nearly dry at the surface, the two solvents'
    // profiles unlike.
    for (int k = 0; k < n; ++k) {
        const double s = static_cast<double>(k) / (n - 1);
        y[static_cast<std::size_t>(2 * k)] = 0.8 - 0.79 * std::pow(s, 3);
        y[static_cast<std::size_t>(2 * k + 1)] = 0.5 - 0.48 * s * s;
    }
    y[static_cast<std::size_t>(system.TemperatureIndex())] = T - params.t_air;
    filmdry::SparseJacobian J;
    system.Jacobian(0.0, y, J);
    QCOMPARE(static_cast<int>(J.values.size()), system.JacobianEntries());
    const int size = system.Size();
    std::vector<double> up(static_cast<std::size_t>(size)), down(up);
    for (int column = 0; column < size; ++column) {
        if (params.isothermal && column == system.TemperatureIndex()) continue;
        std::vector<double> shifted = y;
        const double step = 1e-6 * std::max(1.0, std::fabs(y[static_cast<std::size_t>(column)]));
        shifted[static_cast<std::size_t>(column)] += step;
        system.RightHandSide(0.0, shifted, up);
        shifted[static_cast<std::size_t>(column)] -= 2 * step;
        system.RightHandSide(0.0, shifted, down);
        double scale = 0.0;
        for (int row = 0; row < size; ++row) scale = std::max(scale, std::fabs(J.At(row, column)));
        for (int row = 0; row < size; ++row) {
            const double difference =
                (up[static_cast<std::size_t>(row)] - down[static_cast<std::size_t>(row)]) / (2 * step);
            QVERIFY2(std::fabs(J.At(row, column) - difference) <= 1e-5 * scale + 1e-12,
                     qPrintable(QString("row %1, column %2: %3, differences %4")
                                    .arg(row).arg(column).arg(J.At(row, column)).arg(difference)));
        }
    }
}

void TestFilmdryBlend::phaseSplitStops()
{
    DryingParams p = UnlikeSolvents();
    p.chi_solvents = 5.0;
    p.omega1 = 0.35;
    p.solvent2_omega = 0.35;
    const double times[] = {p.t_end};
    const DryingResult r = RunDrying(p, times);
    QCOMPARE(r.status, filmdry::RunStatus::Failed);
    QVERIFY2(QString::fromStdString(r.failure).startsWith("the blend splits into two phases at t = 0 s"),
             qPrintable(QString::fromStdString(r.failure)));
}

void TestFilmdryBlend::badSecondSolvent_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing key") << 0 << "solvent2_d0 must be given with solvent2_omega > 0";
    QTest::newRow("too much solvent") << 1 << "omega1 + solvent2_omega must be less than 1 (they are 0.3 and 0.7)";
    QTest::newRow("constant D") << 2 << "d_model must be \"free-volume\" with two solvents: each solvent's D comes from the free volume";
    QTest::newRow("negative fraction") << 3 << "solvent2_omega must be at least 0 (it is -0.1)";
    QTest::newRow("zero density") << 4 << "solvent2_rho must be greater than 0 (it is 0)";
}

void TestFilmdryBlend::badSecondSolvent()
{
    QFETCH(int, fault);
    QFETCH(QString, message);
    DryingParams p = UnlikeSolvents();
    switch (fault) {
    case 0: p.solvent2_d0 = filmdry::kNone; break;
    case 1: p.solvent2_omega = 0.7; break;
    case 2: p.d_model = filmdry::DiffusionModel::Constant; break;
    case 3: p.solvent2_omega = -0.1; break;
    case 4: p.solvent2_rho = 0; break;
    }
    try {
        filmdry::Validate(p);
        QFAIL("accepted");
    } catch (const suite::CalcError& e) {
        QCOMPARE(QString::fromStdString(suite::EnglishMessage(e)), message);
    }
}

QTEST_GUILESS_MAIN(TestFilmdryBlend)
#include "test_filmdry_blend.moc"
