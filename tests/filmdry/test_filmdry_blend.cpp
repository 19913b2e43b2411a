/*
 * Tests drying runs of a film with two solvents, and the equation system behind them. Small
 * builders produce parameter sets, each made by overwriting the second solvent of TolueneTwice,
 * and the test slots feed them to RunDrying, BlendSystem or Validate. What comes back is held
 * against independent numbers, a one-solvent run, conservation of mass, equilibrium with the air,
 * finite differences or an expected error message. Each slot builds its own parameters, so no
 * state passes between tests and their order does not matter.
 */
#include <QTest>
#include <cmath>
#include <map>

#include "blend_system.h"
#include "calc_error.h"
#include "drying_run.h"

using filmdry::DryingParams;
using filmdry::DryingResult;
using filmdry::DryingRow;
using filmdry::RunDrying;

// Lets QTest keep DryingParams in a table column and QFETCH take it out again. It has to stand at
// global scope, outside the anonymous namespace, and ahead of the first addColumn<DryingParams>.
Q_DECLARE_METATYPE(DryingParams)

namespace {

// The sign of the deviation is dropped and the expected value is the base, so it must not be 0.
// With 0 against 0 the result is NaN, which fails a "less than tolerance" check. For example,
// 0.3080 against 0.3053 gives 0.0088 and passes at 1e-2.
double RelativeError(double value, double expected) { return std::fabs(value - expected) / std::fabs(expected); }

/// The mesh of one solvent, for a blend held against it on the same mesh.
filmdry::DryingNumerics OneSolventMesh(double rtol = filmdry::DryingNumerics{}.relativeTolerance)
{
    filmdry::DryingNumerics numerics;
    numerics.grading = filmdry::kGrading;
    // The default argument is the struct's own default, so a call without an argument leaves the
    // tolerance as it was. Only vanishingSolvent asks for a tighter one.
    numerics.relativeTolerance = rtol;
    return numerics;
}

/// The worked example's toluene given again as solvent 2, with no
/// interaction between the two: the film is the worked example's.
DryingParams TolueneTwice(double omega1, double omega2)
{
    // Default-constructed parameters are the worked example. Solvent 1 keeps its constants, and
    // solvent 2 copies them from p, so a change to the defaults reaches both.
    DryingParams p;
    // Nothing here checks the sum. The film is the worked example's only if the two fractions add
    // up to its 0.5, as 0.25 and 0.25 do.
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
    // Any other value would make a mixed pair of molecules differ from a like pair, and the split
    // toluene would no longer behave as one solvent.
    p.chi_solvents = 0.0;
    return p;
}

/// A second solvent unlike the first: lighter, more volatile, with a χ of
/// its own and an interaction with solvent 1. Made-up constants that give
/// the model's terms different weights, for the tests of its algebra.
DryingParams UnlikeSolvents()
{
    // The copied toluene constants are all overwritten below. Tests that need other fractions than
    // 0.3 and 0.2 set them on the returned object.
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
    // Vapour of both solvents in the air keeps the air's term in each flux from dropping out. A
    // test that compares with a film dried in clean air has to set both pressures back to 0.
    p.solvent2_p_air = 5.0;
    p.p1_air = 2.0;
    return p;
}

/// Toluene (1) and chloroform (2) in polystyrene: chloroform's free-volume
/// constants from Zielinski & Duda, AIChE J. 38 (1992) 405, its χ with
/// polystyrene from Orwoll & Arnold (Physical Properties of Polymers
/// Handbook, 2007, Table 14.1), its density (CRC Handbook), Antoine
/// constants (Poling, Prausnitz & O'Connell 2001) and heat of vaporisation
/// (CRC Handbook) as the shipped property data hold them; E = 0 as the
/// predictive method takes it. χ12 is a test value.
DryingParams TolueneAndChloroform(double omega1, double omega2, double chi12)
{
    DryingParams p = TolueneTwice(omega1, omega2);
    p.solvent2_m = 119.39;
    p.solvent2_rho = 1.4788;
    p.solvent2_antoine_a = 6.83798;
    p.solvent2_antoine_b = 1106.904;
    p.solvent2_antoine_c = 218.552;
    p.solvent2_latent_heat = 245;
    p.solvent2_v_star = 0.510;
    p.solvent2_k_gamma = 6.52e-4;
    p.solvent2_k_minus_tg = -37.9;
    p.solvent2_d0 = 5.49e-4;
    p.solvent2_e = 0;
    // TolueneTwice does not copy this field, so it is set here for chloroform. Solvent 1 keeps its
    // default.
    p.solvent2_m2j = 163.6;
    p.solvent2_chi = 0.13;
    p.chi_solvents = chi12;
    return p;
}

/// 60 °C held, 30 µm wet.
DryingParams IsothermalBlend()
{
    DryingParams p = TolueneAndChloroform(0.25, 0.25, -0.3);
    p.thickness = 30;
    p.isothermal = true;
    // Air and film get the same temperature, so the held value is 60 °C from the start.
    p.t_air = p.t_film = 60;
    return p;
}

/// Three zones at 2 m/min: 30 s at 50 °C with chloroform in the air, 60 s
/// at 110 °C with h 60 + 60, 30 s at 90 °C; 40 µm wet.
DryingParams LineBlend()
{
    DryingParams p = TolueneAndChloroform(0.2, 0.3, 0.2);
    p.thickness = 40;
    p.line_speed = 2.0;
    // Time in a zone is its length over the line speed: 1.0 m at 2 m/min is 0.5 min, or 30 s, and
    // 2.0 m is 60 s. The film therefore leaves the line at 120 s.
    p.zones = {{1.0, 50, 30, 30, 1.3, 0.0, filmdry::kNone, 5.0, 1.0},
               {2.0, 110, 60, 60, 1.3},
               {1.0, 90, 30, 30, 1.3}};
    return p;
}

/// 15 s at 50 °C, then 150 °C with h 100 + 100 and kG 4: 100 µm wet boils.
DryingParams BlisteringBlend()
{
    DryingParams p = TolueneAndChloroform(0.3, 0.3, 0.2);
    p.thickness = 100;
    p.line_speed = 2.0;
    // The first zone ends after 0.5 m / 2 m/min = 15 s and the second lasts 60 s more. The
    // reference blister at 16.51 s thus falls about 1.5 s after the film enters the hot zone.
    p.zones = {{0.5, 50, 30, 30, 1.3, 0.0, filmdry::kNone, 5.0}, {2.0, 150, 100, 100, 4.0}};
    return p;
}

}  // namespace

// QTest runs each private slot as a test. A slot whose name ends in _data runs before its namesake
// and fills the table, and the namesake is then called once per row. Renaming one of a pair
// without the other breaks that link.
class TestFilmdryBlend : public QObject {
    Q_OBJECT

private slots:
    void referenceCases_data();
    void referenceCases();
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

void TestFilmdryBlend::referenceCases_data()
{
    // Against an independent calculation, on the shipped mesh, to filmdry's
    // tolerances: 1e-2 relative for ω, flux, blister margin, skin index and
    // times, 0.05 K.
    QTest::addColumn<DryingParams>("params");
    // The marker is resolved in referenceCases through EndTime, so rows for an oven and for a line
    // can use the same -1. Whole-run quantities such as the dry time use it too, since they do not
    // depend on the output time.
    QTest::addColumn<double>("t");  // < 0: the run's end
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("expected");
    const DryingParams oven = TolueneAndChloroform(0.3, 0.2, -0.3);
    const struct {
        const char* name;
        DryingParams params;
        double t;
        const char* quantity;
        double expected;
    } cases[] = {
        {"oven: ω1 at 1 s", oven, 1, "omega1", 0.3053},
        {"oven: ω2 at 1 s", oven, 1, "omega2", 0.1614},
        {"oven: surface ω2 at 1 s", oven, 1, "omega2 surface", 0.05844},
        {"oven: n1 at 1 s", oven, 1, "flux1", 4.376e-05},
        {"oven: n2 at 1 s", oven, 1, "flux2", 0.0002183},
        {"oven: ω2 at 5 s", oven, 5, "omega2", 0.03941},
        {"oven: n2 at 5 s", oven, 5, "flux2", 7.895e-05},
        {"oven: T at 5 s", oven, 5, "T", 58.08},
        {"oven: S at 5 s", oven, 5, "S", 0.8355},
        {"oven: ω1 at 10 s", oven, 10, "omega1", 0.2895},
        {"oven: ω2 at 10 s", oven, 10, "omega2", 0.002273},
        {"oven: n2 at 10 s", oven, 10, "flux2", 5.181e-06},
        {"oven: B at 10 s", oven, 10, "B", 0.2269},
        {"oven: ω1 at 600 s", oven, 600, "omega1", 0.09376},
        {"oven: dry time", oven, -1, "dry time", 412.6},
        {"oven: peak B", oven, -1, "peak B", 0.2473},
        {"isothermal: ω2 at 1 s", IsothermalBlend(), 1, "omega2", 0.09542},
        {"isothermal: ω1 surface at 2 s", IsothermalBlend(), 2, "omega1 surface", 0.01017},
        {"isothermal: n1 at 60 s", IsothermalBlend(), 60, "flux1", 1.012e-06},
        {"isothermal: ω1 at 600 s", IsothermalBlend(), 600, "omega1", 0.1242},
        {"line: ω2 at 15 s", LineBlend(), 15, "omega2", 0.01436},
        {"line: n2 at 15 s", LineBlend(), 15, "flux2", 6.713e-06},
        {"line: T at 15 s", LineBlend(), 15, "T", 48.17},
        {"line: ω1 at 60 s", LineBlend(), 60, "omega1", 0.0855},
        {"line: T at 60 s", LineBlend(), 60, "T", 109.9},
        {"line: ω1 at the exit", LineBlend(), -1, "omega1", 0.06642},
        {"line: dry time", LineBlend(), -1, "dry time", 49.72},
        {"line: peak B", LineBlend(), -1, "peak B", 0.5221},
        {"blistering: ω1 at 15 s", BlisteringBlend(), 15, "omega1", 0.3646},
        {"blistering: B at 30 s", BlisteringBlend(), 30, "B", 1.132},
        {"blistering: first blister", BlisteringBlend(), -1, "blister", 16.51},
    };
    // The values must be streamed in the order and with the types of the addColumn calls above.
    // The quantity is a const char* here, which QTest turns into the QString its column expects.
    for (const auto& c : cases) QTest::newRow(c.name) << c.params << c.t << c.quantity << c.expected;
}

void TestFilmdryBlend::referenceCases()
{
    QFETCH(DryingParams, params);
    QFETCH(double, t);
    QFETCH(QString, quantity);
    QFETCH(double, expected);
    // One output time is asked for, so the result is read from row 0 below.
    const double at[] = {t < 0 ? filmdry::EndTime(params) : t};
    const DryingResult r = RunDrying(params, at);
    // The blistering case must complete as well: a blister is recorded in the result and does not
    // end the run.
    QCOMPARE(r.status, filmdry::RunStatus::Completed);
    const DryingRow& row = r.rows.at(0);
    // Values that may be absent become -1. The expected times are positive, so a missing dry time
    // or blister gives a relative error above 1 and fails. A quantity name not in this map makes
    // at() throw, so a new name in the table needs an entry here.
    const std::map<QString, double> values = {
        {"omega1", row.omega1Mean},         {"omega2", row.omega2Mean},     {"omega1 surface", row.omega1Surface},
        {"omega2 surface", row.omega2Surface}, {"flux1", row.flux},         {"flux2", row.flux2},
        {"T", row.T},                       {"S", row.skinIndex},           {"B", row.blisterMargin},
        {"dry time", r.dryTime.value_or(-1)}, {"peak B", r.peakBlisterMargin},
        {"blister", r.blister ? r.blister->t : -1}};
    const double value = values.at(quantity);
    // Temperature is compared in kelvins, because 1e-2 relative would be far too loose: at 58.08
    // °C it would let 0.58 K pass, where 0.05 K is allowed.
    const double error = quantity == "T" ? std::fabs(value - expected) : RelativeError(value, expected);
    QVERIFY2(error < (quantity == "T" ? 0.05 : 1e-2), qPrintable(QString::number(value, 'g', 8)));
}

void TestFilmdryBlend::identicalSolventsAreOne_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<QString>("quantity");
    QTest::newRow("mean omega at 10 s") << 10.0 << "omega";
    QTest::newRow("mean omega at 60 s") << 60.0 << "omega";
    QTest::newRow("mean omega at 600 s") << 600.0 << "omega";
    QTest::newRow("T at 10 s") << 10.0 << "T";
    // The 600 s only sets the output row. The dry time itself is read from the result, not from
    // that row.
    QTest::newRow("dry time") << 600.0 << "dry time";
}

void TestFilmdryBlend::identicalSolventsAreOne()
{
    // Toluene split in two halves is the worked example's one solvent, on
    // the same mesh.
    QFETCH(double, t);
    QFETCH(QString, quantity);
    const double times[] = {t};
    const DryingResult one = RunDrying(DryingParams{}, times);
    // The blend is given the one-solvent mesh explicitly, while the run above uses the default
    // numerics. On different meshes the discretisation errors would differ and could swamp the
    // 1e-4 allowed.
    const DryingResult two = RunDrying(TolueneTwice(0.25, 0.25), times, {}, OneSolventMesh());
    QCOMPARE(two.status, filmdry::RunStatus::Completed);
    const DryingRow &a = one.rows.at(0), &b = two.rows.at(0);
    // The fallbacks for a missing dry time differ on purpose: -1 against -2 is a relative error of
    // 0.5. Two runs that both never get dry therefore fail instead of agreeing.
    double value = 0, expected = 0;
    // The halves are added up, since the one-solvent run knows only the total toluene.
    if (quantity == "omega") value = b.omega1Mean + b.omega2Mean, expected = a.omega1Mean;
    else if (quantity == "T") value = b.T, expected = a.T;
    else value = two.dryTime.value_or(-1), expected = one.dryTime.value_or(-2);
    QVERIFY2(RelativeError(value, expected) < 1e-4,
             qPrintable(QString("%1 against %2").arg(value, 0, 'g', 10).arg(expected, 0, 'g', 10)));
}

// Two solvents with the same constants and the same starting fraction must keep equal shares at
// every depth, however the total falls. This catches an asymmetry between the two solvents'
// equations that a comparison of totals could miss.
void TestFilmdryBlend::sharesStayEqual()
{
    const DryingParams p = TolueneTwice(0.25, 0.25);
    const std::vector<double> times = filmdry::EvenTimes(p.t_end, 13);
    // The same times are passed twice, once for the rows and once for the profiles that are
    // examined below.
    const DryingResult r = RunDrying(p, times, times);
    for (const filmdry::DryingProfile& profile : r.profiles)
        for (std::size_t k = 0; k < profile.omega1.size(); ++k) {
            // Solvent 1's part of the solvent alone, so the polymer's growing fraction does not
            // enter. Equal amounts give exactly 0.5.
            const double share = profile.omega1[k] / (profile.omega1[k] + profile.omega2[k]);
            QVERIFY2(std::fabs(share - 0.5) < 1e-10, qPrintable(QString("t %1, node %2: %3").arg(profile.t).arg(k).arg(share - 0.5)));
        }
}

void TestFilmdryBlend::vanishingSolvent()
{
    // Both on one mesh, at tolerances tight enough that the integrators'
    // own errors, which differ with their unknowns, stay below the limit's.
    const filmdry::DryingNumerics tight = OneSolventMesh(1e-9);
    const std::vector<double> times = {10.0, 60.0, 600.0};
    const DryingResult one = RunDrying(DryingParams{}, times, {}, tight);
    // The second solvent keeps constants unlike toluene's, so agreement can come only from its
    // amount going to nothing and not from the solvents being alike.
    DryingParams trace = UnlikeSolvents();
    trace.omega1 = 0.5;
    trace.solvent2_omega = 1e-9;
    // Both vapour pressures that UnlikeSolvents sets must go. Solvent 2 in the air would otherwise
    // be taken up by the film, and solvent 1 in the air would hold back its drying.
    trace.p1_air = 0.0;
    trace.solvent2_p_air = 0.0;
    const DryingResult r = RunDrying(trace, times, {}, tight);
    for (std::size_t k = 0; k < times.size(); ++k) {
        // The trace fraction of 1e-9 lies well below this bound of 1e-6, which leaves room for its
        // real influence on the film.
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
    // At 2 m/min the zones last 120 s and 180 s. The vapour in the air changes from one to the
    // other, so the balance is also tested across a jump in the boundary conditions.
    p.zones = {{4.0, 70, 30, 30, 1.3, 1.0, filmdry::kNone, 3.0}, {6.0, 110, 30, 30, 2.0, 0.0, filmdry::kNone, 0.0, 1.0}};
    const DryingResult r = RunDrying(p, filmdry::ZoneTimes(p, 31));
    QCOMPARE(r.status, filmdry::RunStatus::Completed);
    const DryingRow& first = r.rows.front();
    for (const DryingRow& row : r.rows) {
        // What is left plus what has evaporated must equal the first row's content, to 1e-8 of it.
        // The solvents are checked one by one, because a sum over both would hide mass lost by one
        // and gained by the other.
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
    // A thin film, fast transfer to the air and a long run bring the film close enough to
    // equilibrium for the 1e-6 bound below.
    p.thickness = 5;
    p.k_gas = 10;
    p.t_end = 2e4;
    const double u1 = 0.2, u2 = 0.15;
    {
        // This first system serves only to compute the activities that fix the air's pressures.
        // The braces end its life, so that the one used afterwards is built from the finished
        // parameters.
        const filmdry::BlendSystem system(p, 20, 5.0);
        const std::array<double, 2> a = system.Activities(u1, u2);
        p.p1_air = a[0] * system.SaturationPressure(p.t_air, 0);
        p.solvent2_p_air = a[1] * system.SaturationPressure(p.t_air, 1);
    }
    const filmdry::BlendSystem system(p, 20, 5.0);
    const double expected[2] = {system.Omega(u1, u2, 0), system.Omega(u1, u2, 1)};
    const double times[] = {p.t_end};
    const DryingRow row = RunDrying(p, times).rows.at(0);
    // Surface and mean are both checked, since agreement of the mean as well shows that the inside
    // has caught up with the surface. The order alternates solvent 1 and solvent 2, which is what
    // expected[k % 2] relies on.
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
    // The 90 °C row also passes T = 90, so the temperature entry of the state, which is T less the
    // air's, is 0 in this case.
    isothermal.t_air = 90;
    QTest::newRow("isothermal at 90 °C") << isothermal << 90.0;
}

void TestFilmdryBlend::jacobianMatchesDifferences()
{
    QFETCH(DryingParams, params);
    QFETCH(double, T);
    const filmdry::BlendSystem system(params, 10, 20.0);
    // Taken for its size and layout; the nodes' values and the temperature are replaced below.
    std::vector<double> y = system.InitialState();
    const int n = system.Nodes();
    // Wet at the substrate, nearly dry at the surface, the two solvents'
    // profiles unlike.
    for (int k = 0; k < n; ++k) {
        // Runs from 0 at the first node to 1 at the last. The state holds the two solvents
        // interleaved, at 2k and 2k + 1, and the values fall from 0.8 to 0.01 for the first and
        // from 0.5 to 0.02 for the second.
        const double s = static_cast<double>(k) / (n - 1);
        y[static_cast<std::size_t>(2 * k)] = 0.8 - 0.79 * std::pow(s, 3);
        y[static_cast<std::size_t>(2 * k + 1)] = 0.5 - 0.48 * s * s;
    }
    // The state holds the film's temperature as its difference from the air's, not as an absolute
    // value.
    y[static_cast<std::size_t>(system.TemperatureIndex())] = T - params.t_air;
    filmdry::SparseJacobian J;
    system.Jacobian(0.0, y, J);
    QCOMPARE(static_cast<int>(J.values.size()), system.JacobianEntries());
    const int size = system.Size();
    std::vector<double> up(static_cast<std::size_t>(size)), down(up);
    for (int column = 0; column < size; ++column) {
        // In an isothermal run the temperature is held, so the derivatives by it are not compared.
        if (params.isothermal && column == system.TemperatureIndex()) continue;
        std::vector<double> shifted = y;
        // Relative for entries larger than 1 and absolute below that, so an entry at or near 0
        // still gets a usable step of 1e-6.
        const double step = 1e-6 * std::max(1.0, std::fabs(y[static_cast<std::size_t>(column)]));
        shifted[static_cast<std::size_t>(column)] += step;
        system.RightHandSide(0.0, shifted, up);
        // Takes the entry from y + step to y - step in the same vector. The two evaluations lie
        // 2·step apart, hence the divisor below.
        shifted[static_cast<std::size_t>(column)] -= 2 * step;
        system.RightHandSide(0.0, shifted, down);
        double scale = 0.0;
        // The tolerance follows the column's largest entry, because rounding in the differences
        // scales with it. If that entry is 100, each row may be off by 1e-3; the extra 1e-12
        // covers columns that are all but zero.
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
    // A strong repulsion between the solvents, with only 0.3 of polymer beside 0.35 of each, makes
    // the starting composition unstable. The run has to report this as a Failed status with a
    // text, not as an exception.
    p.chi_solvents = 5.0;
    p.omega1 = 0.35;
    p.solvent2_omega = 0.35;
    const double times[] = {p.t_end};
    const DryingResult r = RunDrying(p, times);
    QCOMPARE(r.status, filmdry::RunStatus::Failed);
    // Only the start of the message is compared, so details that follow it may change freely.
    QVERIFY2(QString::fromStdString(r.failure).startsWith("the blend splits into two phases at t = 0 s"),
             qPrintable(QString::fromStdString(r.failure)));
}

void TestFilmdryBlend::badSecondSolvent_data()
{
    // The number selects a case of the switch in badSecondSolvent, so the two lists must be kept
    // in step.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing key") << 0 << "solvent2_d0 must be given with solvent2_omega > 0";
    // UnlikeSolvents has omega1 = 0.3, so 0.7 brings the sum to the limit itself, which is refused
    // too.
    QTest::newRow("too much solvent") << 1 << "omega1 + solvent2_omega must be less than 1 (they are 0.3 and 0.7)";
    QTest::newRow("constant D") << 2 << "d_model must be \"free-volume\" with two solvents: each solvent's D comes from the free volume";
    QTest::newRow("negative fraction") << 3 << "solvent2_omega must be at least 0 (it is -0.1)";
    QTest::newRow("zero density") << 4 << "solvent2_rho must be greater than 0 (it is 0)";
}

void TestFilmdryBlend::badSecondSolvent()
{
    QFETCH(int, fault);
    QFETCH(QString, message);
    // Each case spoils one field of an otherwise usable set, so the message can be traced to that
    // field.
    DryingParams p = UnlikeSolvents();
    switch (fault) {
    // kNone stands for a key that was not given, which is a different error from a value out of
    // range.
    case 0: p.solvent2_d0 = filmdry::kNone; break;
    case 1: p.solvent2_omega = 0.7; break;
    case 2: p.d_model = filmdry::DiffusionModel::Constant; break;
    case 3: p.solvent2_omega = -0.1; break;
    case 4: p.solvent2_rho = 0; break;
    }
    try {
        filmdry::Validate(p);
        // Reached only if Validate returns without throwing, which means the bad value was let
        // through.
        QFAIL("accepted");
    } catch (const suite::CalcError& e) {
        QCOMPARE(QString::fromStdString(suite::EnglishMessage(e)), message);
    }
}

// Provides a main() without a GUI, so the test needs no display. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFilmdryBlend)
#include "test_filmdry_blend.moc"
