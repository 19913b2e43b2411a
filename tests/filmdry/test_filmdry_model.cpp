/*
 * Runs the film drying solver and checks its results against closed-form diffusion and heating
 * solutions, a separate well-mixed integration, reference numbers and exact message texts. The
 * helpers up front build a dilute sheet whose behaviour is linear, pick the gas coefficient for a
 * chosen Biot number, and turn solver rows into fractions lost that can be set beside Crank's
 * series. Most tests start from default parameters, change a few fields, call RunDrying and
 * inspect the status, rows, profiles, warnings or dry time it returns. One test bypasses the
 * integrator and compares the analytic Jacobian with central differences, and the last ones feed
 * in bad numbers or texts and expect a CalcError. No state passes from one test to another.
 */
#include <QTest>
#include <cmath>
#include <numbers>

#include "calc_error.h"
#include "drying_run.h"
#include "drying_system.h"
#include "filmdry_document.h"

using filmdry::DryingNumerics;
using filmdry::DryingParams;
using filmdry::DryingResult;
using filmdry::RunDrying;
using filmdry::RunStatus;

namespace {

// The unit fixes the others in the flux k_gas·M1·p/(R·T): pressures in mmHg, lengths in cm and
// temperatures in K, so the °C parameters need 273.15 added wherever this constant is used.
constexpr double kGasConstant = 62363.6;  // cm³·mmHg/(mol·K)
constexpr double kPi = std::numbers::pi;

// The expected value must not be zero, since it is the divisor; dryTime compares a zero
// expectation directly for that reason.
double RelativeError(double value, double expected) { return std::fabs(value - expected) / std::fabs(expected); }

/// A dilute film (u0 = 1e-5) of constant D, held at t_air: the u-equation is
/// then Fick's law with a linear surface condition, as in Crank's sheets.
DryingParams DiluteSheet()
{
    DryingParams p;
    p.d_model = filmdry::DiffusionModel::Constant;
    p.d_constant = 1e-7;
    p.isothermal = true;
    const double u0 = 1e-5;
    // Inverts u = (ω1/ρs)/((1 − ω1)/ρp), the solvent to polymer volume ratio. At u0 = 1e-5 the
    // volume fraction φ1 = u/(1 + u) differs from u by only about 1e-10, which is what makes the
    // problem linear.
    p.omega1 = u0 * p.rho_s / (u0 * p.rho_s + p.rho_p);
    return p;
}

// Builds a throwaway system just to read ξL, the thickness of the film without its solvent, in cm.
// The result belongs to the parameters as they stand at the call, so thickness and composition
// must be set beforehand.
double XiL(const DryingParams& p) { return filmdry::DryingSystem(p, 3, 1.0).XiL(); }

/// k_gas that gives the dilute film Biot number α·ξL/D, where
/// α = k_gas·M1·p1,sat(t_air)·e^(1+χ)/(R·T_air,K·ρs) is the surface's rate
/// constant for u in the dilute limit of a1 = φ1·e^(φ2 + χφ2²).
double GasCoefficientForBiot(const DryingParams& p, double biot)
{
    const double pSat = std::pow(10.0, p.antoine_a - p.antoine_b / (p.antoine_c + p.t_air));
    // In the dilute limit φ2 goes to 1 and φ1 to u, so a1 = φ1·e^(φ2 + χφ2²) becomes u·e^(1+χ).
    // That is where the exponential comes from; k_gas is left out because α is proportional to it.
    const double alphaPerK = p.m1 * pSat * std::exp(1.0 + p.chi) / (kGasConstant * (p.t_air + 273.15) * p.rho_s);
    // Solves biot = k_gas·alphaPerK·ξL/D for k_gas. No p1_air term enters, so the match with
    // Crank's sheet holds for air free of solvent.
    return biot * p.d_constant / XiL(p) / alphaPerK;
}

/// Fraction of the solvent lost from a sheet of thickness l sealed at one
/// face (half of Crank's sheet −l < x < l), surface held at zero. Crank, The
/// Mathematics of Diffusion, 2nd ed. (1975), eq. 4.18:
/// Mt/M∞ = 1 − Σ 8/((2n+1)²π²)·exp(−D(2n+1)²π²t/(4l²)); tau = Dt/l².
double CrankSurfaceAtZero(double tau)
{
    double sum = 0.0;
    // The terms fall off so fast that 400 matter only for tau near 0. At tau = 0.5 the first is
    // 0.8106·e^(−1.234) = 0.2360 and the second about 1e-6, so the fraction lost is 0.764.
    for (int n = 0; n < 400; ++n) {
        const double m = 2.0 * n + 1.0;
        sum += 8.0 / (m * m * kPi * kPi) * std::exp(-m * m * kPi * kPi * tau / 4.0);
    }
    return 1.0 - sum;
}

/// The same sheet losing solvent at the rate α·C at its surface. Crank
/// (1975), eqs. 4.54–4.55: Mt/M∞ = 1 − Σ 2L²·exp(−βn²τ)/(βn²(βn² + L² + L)),
/// βn·tan βn = L = lα/D, βn in (nπ, nπ + π/2), found by bisection.
double CrankSurfaceEvaporation(double tau, double biot)
{
    double sum = 0.0;
    for (int n = 0; n < 400; ++n) {
        // β·tan β climbs from 0 at nπ without bound towards nπ + π/2, so each such interval holds
        // exactly one root for a positive Biot number, and the bisection cannot pick up a
        // neighbouring one.
        double low = n * kPi, high = n * kPi + kPi / 2.0;
        // Far more halvings than a double can resolve; the later passes move the bounds by no more
        // than rounding.
        for (int i = 0; i < 200; ++i) {
            // A product below biot means mid lies under the root, so low moves up to it, otherwise
            // high moves down. The conditional in the next statement selects which variable is
            // assigned.
            const double mid = 0.5 * (low + high);
            (mid * std::tan(mid) < biot ? low : high) = mid;
        }
        const double beta = 0.5 * (low + high);
        // For biot = 1 the first root is 0.8603, β² = 0.7402, and the factor before the
        // exponential is 2/(0.7402·2.7402) = 0.986. At tau = 1 the first term is then 0.470, which
        // gives about 0.530 lost.
        sum += 2.0 * biot * biot * std::exp(-beta * beta * tau) / (beta * beta * (beta * beta + biot * biot + biot));
    }
    return 1.0 - sum;
}

/// Fractions lost at Dt/ξL² = taus for the dilute sheet with `biot`.
std::vector<double> FractionsLost(double biot, const std::vector<double>& taus, const DryingNumerics& numerics)
{
    DryingParams p = DiluteSheet();
    // Comes after DiluteSheet has set D and the composition, because the coefficient is computed
    // from both, and before the run that uses it.
    p.k_gas = GasCoefficientForBiot(p, biot);
    // ξL²/D is the diffusion time of the sheet in seconds, so tau·scale is the time at which
    // Dt/ξL² equals tau.
    const double scale = XiL(p) * XiL(p) / p.d_constant;
    std::vector<double> times;
    for (const double tau : taus) times.push_back(tau * scale);
    p.t_end = times.back();
    const DryingResult r = RunDrying(p, times, {}, numerics);
    std::vector<double> lost;
    // The residual is solvent mass per polymer mass, which starts at ω1/(1 − ω1). Polymer does not
    // evaporate, so the ratio to that start is the fraction of solvent still present; a ratio of
    // ω1 values would not be.
    for (const auto& row : r.rows) lost.push_back(1.0 - row.residual / (p.omega1 / (1.0 - p.omega1)));
    return lost;
}

}  // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared. A slot
// named with _data fills a table first, and the slot of the same name without it then runs once
// per row, reading its columns with QFETCH; the names and column types must therefore agree.
class TestFilmdryModel : public QObject {
    Q_OBJECT

private slots:
    void crankSurfaceAtZero_data();
    void crankSurfaceAtZero();
    void crankSurfaceEvaporation_data();
    void crankSurfaceEvaporation();
    void wellMixedLimit();
    void heatExponential();
    void physicalResults_data();
    void physicalResults();
    void warnings_data();
    void warnings();
    void chiRange_data();
    void chiRange();
    void spinodalStops();
    void massBalanceAtEveryRow();
    void meshDoubling();
    void workedExample_data();
    void workedExample();
    void dryTime_data();
    void dryTime();
    void profilesMatchRows();
    void jacobianMatchesDifferences_data();
    void jacobianMatchesDifferences();
    void cancelKeepsWhatWasReached();
    void failuresInWords_data();
    void failuresInWords();
    void badInput_data();
    void badInput();
    void badTexts_data();
    void badTexts();
};

void TestFilmdryModel::crankSurfaceAtZero_data()
{
    QTest::addColumn<double>("tau");
    for (const double tau : {0.01, 0.05, 0.1, 0.2, 0.5}) QTest::newRow(QByteArray::number(tau).constData()) << tau;
}

void TestFilmdryModel::crankSurfaceAtZero()
{
    // Biot 1e5 holds the surface at zero to 1e-5 of the driving difference.
    QFETCH(double, tau);
    // A single tau makes the run end exactly at the compared time. At tau = 0.01 about 0.113 of
    // the solvent is lost, so the relative bound of 1e-3 allows an error of roughly 1.1e-4 in the
    // fraction.
    const double lost = FractionsLost(1e5, {tau}, {}).front();
    QVERIFY2(RelativeError(lost, CrankSurfaceAtZero(tau)) < 1e-3,
             qPrintable(QString("%1 lost, Crank %2").arg(lost).arg(CrankSurfaceAtZero(tau))));
}

void TestFilmdryModel::crankSurfaceEvaporation_data()
{
    QTest::addColumn<double>("biot");
    // These span the two regimes: at 0.1 the surface limits the loss and the film stays nearly
    // uniform, while at 10 diffusion inside the film limits it.
    for (const double biot : {0.1, 1.0, 10.0}) QTest::newRow(qPrintable(QString("Biot %1").arg(biot))) << biot;
}

void TestFilmdryModel::crankSurfaceEvaporation()
{
    QFETCH(double, biot);
    const std::vector<double> taus{0.01, 0.05, 0.1, 0.2, 0.5, 1.0};
    const std::vector<double> lost = FractionsLost(biot, taus, {});
    // Guards the loop below, which indexes lost with the positions of taus; QCOMPARE leaves the
    // test if a run gave fewer rows.
    QCOMPARE(lost.size(), taus.size());
    for (std::size_t k = 0; k < taus.size(); ++k) {
        const double crank = CrankSurfaceEvaporation(taus[k], biot);
        QVERIFY2(RelativeError(lost[k], crank) < 1e-3,
                 qPrintable(QString("Dt/l² %1: %2 lost, Crank %3").arg(taus[k]).arg(lost[k]).arg(crank)));
    }
}

void TestFilmdryModel::wellMixedLimit()
{
    // With D = 1 cm²/s the film stays uniform: ξL·du/dt = −n1(u)/ρs, which
    // RK4 integrates here with steps far below the drying time.
    DryingParams p;
    p.d_model = filmdry::DiffusionModel::Constant;
    p.d_constant = 1.0;
    p.isothermal = true;
    p.t_end = 60.0;
    // Thirteen times including both ends lie 5 s apart. The first row, at t = 0, checks the
    // initial composition before any step is taken.
    const std::vector<double> times = filmdry::EvenTimes(p.t_end, 13);
    const DryingResult r = RunDrying(p, times);
    QCOMPARE(r.status, RunStatus::Completed);

    const double xiL = XiL(p);
    const double pSat = std::pow(10.0, p.antoine_a - p.antoine_b / (p.antoine_c + p.t_air));
    // The full nonlinear surface flux, written out separately from the solver: activity from φ1
    // and φ2, the driving pressure a1·pSat − p1_air, then division by ρs and ξL to turn a mass
    // flux into a rate of u. It is negative while solvent leaves, and turns positive if the air
    // holds more solvent than the film can give.
    const auto dudt = [&](double u) {
        const double phi1 = u / (1.0 + u), phi2 = 1.0 - phi1;
        const double a1 = phi1 * std::exp(phi2 + p.chi * phi2 * phi2);
        const double n1 = p.k_gas * p.m1 * (a1 * pSat - p.p1_air) / (kGasConstant * (p.t_air + 273.15));
        return -n1 / p.rho_s / xiL;
    };
    // Solvent volume over polymer volume, each per gram of film. The conversion back to ω1 in the
    // loop is the inverse of this line.
    double u = p.omega1 / p.rho_s / ((1.0 - p.omega1) / p.rho_p);
    const double h = 1e-3;
    double t = 0.0;
    for (const auto& row : r.rows) {
        // t and u carry over from row to row, so the rows have to be in ascending time. Stopping
        // half a step short absorbs the rounding in the summed steps: each 5 s interval takes 5000
        // steps, where a bare t < row.t could slip in one more.
        for (; t < row.t - h / 2; t += h) {
            const double k1 = dudt(u), k2 = dudt(u + h / 2 * k1), k3 = dudt(u + h / 2 * k2), k4 = dudt(u + h * k3);
            u += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        }
        const double omega = u * p.rho_s / (u * p.rho_s + p.rho_p);
        QVERIFY2(std::fabs(row.omega1Mean - omega) < 1e-4,
                 qPrintable(QString("t %1 s: %2, well mixed %3").arg(row.t).arg(row.omega1Mean).arg(omega)));
    }
}

void TestFilmdryModel::heatExponential()
{
    // No evaporation: T = T_air − (T_air − T0)·exp(−(h_top + h_bottom)·t/Σρ·cp·L),
    // at the shipped tolerances, on rows every 0.5 s.
    DryingParams p;
    // Without evaporation there is no latent heat, and thickness and composition stay as they
    // were. The heat capacity is then constant, which is what makes the exponential exact.
    p.k_gas = 0.0;
    // Such dense rows also test the values between the integrator's own steps, not just those at
    // the end of a step.
    const std::vector<double> times = filmdry::EvenTimes(p.t_end, 1201);
    const DryingResult r = RunDrying(p, times);
    const double L0 = p.thickness * 1e-4;
    const double solventVolume = p.omega1 / p.rho_s, polymerVolume = (1.0 - p.omega1) / p.rho_p;
    const double phi1 = solventVolume / (solventVolume + polymerVolume);
    // Heat capacity per cm² of web: film density as the volume-weighted mean of solvent and
    // polymer, times cp and thickness, plus the same product for the substrate. The factors 1e-4
    // turn µm into cm.
    const double capacity = (p.rho_s * phi1 + p.rho_p * (1.0 - phi1)) * p.cp_film * L0 +
                            p.rho_substrate * p.cp_substrate * p.substrate_thickness * 1e-4;
    // Here 1e-4 turns the heat transfer coefficients from per m² to per cm², to match the
    // capacity. Both faces see air of the same temperature, so their coefficients simply add.
    const double rate = (p.h_top + p.h_bottom) * 1e-4 / capacity;
    QCOMPARE(r.rows.size(), times.size());
    for (const auto& row : r.rows) {
        const double T = p.t_air - (p.t_air - p.t_film) * std::exp(-rate * row.t);
        QVERIFY2(std::fabs(row.T - T) < 1e-4,
                 qPrintable(QString("t %1 s: %2 °C, exact %3").arg(row.t).arg(row.T).arg(T)));
        // A one-sided check a hundred times tighter than the one above: a film that starts colder
        // than the air may approach its temperature but must not overshoot it.
        QVERIFY2(row.T <= p.t_air + 1e-6, qPrintable(QString("t %1 s: %2 °C").arg(row.t, 0, 'g', 17).arg(row.T)));
    }
}

void TestFilmdryModel::physicalResults_data()
{
    // Cases that once ended with less than no solvent, or a film thinner
    // than its polymer, or failed among neighbours that succeed.
    QTest::addColumn<double>("omega1");
    QTest::addColumn<double>("thickness");
    QTest::addColumn<double>("t_air");
    QTest::newRow("omega1 0.998") << 0.998 << 50.0 << 80.0;
    QTest::newRow("omega1 0.999") << 0.999 << 50.0 << 80.0;
    QTest::newRow("omega1 0.9995") << 0.9995 << 50.0 << 80.0;
    QTest::newRow("133 °C, 10.7 µm") << 0.5 << 10.7 << 133.0;
    QTest::newRow("145 °C, 10.2 µm") << 0.5 << 10.2 << 145.0;
    for (const double thickness : {5.0, 10.0, 15.0, 20.0})
        QTest::newRow(qPrintable(QString("140 °C, %1 µm").arg(thickness))) << 0.5 << thickness << 140.0;
    QTest::newRow("30 µm at 100 °C") << 0.5 << 30.0 << 100.0;
}

void TestFilmdryModel::physicalResults()
{
    QFETCH(double, omega1);
    QFETCH(double, thickness);
    QFETCH(double, t_air);
    DryingParams p;
    p.omega1 = omega1;
    p.thickness = thickness;
    p.t_air = t_air;
    const DryingResult r = RunDrying(p, filmdry::EvenTimes(p.t_end, 601), filmdry::EvenTimes(p.t_end, 11));
    QVERIFY2(r.status == RunStatus::Completed, r.failure.c_str());
    // ξL comes in cm and row.thickness in µm, hence 1e4. This is the floor for the thickness,
    // reached only when no solvent is left.
    const double polymer = XiL(p) * 1e4;  // the dry film [µm]
    for (const auto& row : r.rows) {
        const QString at = QString("t %1 s").arg(row.t);
        QVERIFY2(row.omega1Mean >= 0.0 && row.omega1Mean <= 1.0, qPrintable(at + QString(": ω1 %1").arg(row.omega1Mean)));
        // The bounds in this loop carry no tolerance on purpose. A slightly negative solvent
        // content from integration error would fail here, and would also push the thickness below
        // the polymer floor.
        QVERIFY2(row.residual >= 0.0, qPrintable(at + QString(": residual %1").arg(row.residual)));
        QVERIFY2(row.thickness >= polymer, qPrintable(at + QString(": %1 µm").arg(row.thickness)));
        QVERIFY2(row.omega1Surface >= 0.0 && row.omega1Surface <= 1.0, qPrintable(at));
    }
    // The rows hold only means and surface values, so the profiles extend the same bounds to the
    // nodes inside the film.
    for (const auto& profile : r.profiles)
        for (const double w : profile.omega1) QVERIFY(w >= 0.0 && w <= 1.0);
}

// The supersaturated case can be followed by hand: φ1 = 0.5405 and φ2 = 0.4595 with χ = 0.75 give
// a1 = 0.5405·e^(0.4595 + 0.75·0.2111) = 1.003. Expected texts are cut off where the time or
// temperature of a crossing would depend on the integration.
void TestFilmdryModel::warnings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<QStringList>("expected");  // each warning starts so
    // toluene's Antoine constants hold from 13.29 to 136.46 °C
    QTest::newRow("air above the Antoine range")
        << "t_air" << 150.0
        << QStringList{"the air (150 °C) lies outside the range of the Antoine constants (13.29 to 136.46 °C)",
                       "the film (136.5"};
    QTest::newRow("film below the Antoine range")
        << "t_film" << 5.0 << QStringList{"the film (5 °C) left the range of the Antoine constants (13.29 to 136.46 °C) at t = 0 s"};
    // At ω1 = 0.999 the film is dry within seconds, below about 54 °C.
    QTest::newRow("free volume vanished")
        << "omega1" << 0.999 << QStringList{"D was taken as 0 where the free volume vanished, first at t = "};
    // Past the binodal from φ1 ≈ 0.53 at χ = 0.75; the worked example starts at φ1 = 0.54.
    QTest::newRow("supersaturated")
        << "chi" << 0.75
        << QStringList{"the solution is supersaturated (a1 = 1.003 > 1, past the binodal) at t = 0 s, 50 µm above the "
                       "substrate (phi1 = 0.5405)"};
    // The worked example's air is already at 80 °C, so this assignment leaves the defaults
    // unchanged. The empty list then demands that an ordinary run gives no warning.
    QTest::newRow("none in the worked example") << "t_air" << 80.0 << QStringList{};
}

void TestFilmdryModel::warnings()
{
    QFETCH(QString, key);
    QFETCH(double, value);
    QFETCH(QStringList, expected);
    DryingParams p;
    // FindNumberKey yields a pointer to the member of DryingParams with that key, so one test body
    // can set whichever number the row names.
    p.*filmdry::FindNumberKey(key.toStdString()) = value;
    const DryingResult r = RunDrying(p, filmdry::EvenTimes(p.t_end, 61));
    QVERIFY2(r.status == RunStatus::Completed, r.failure.c_str());
    // A warning must not cut the run short: all 61 rows are there even when a range was left.
    QCOMPARE(r.rows.size(), std::size_t{61});
    QStringList texts;
    for (const auto& warning : r.warnings) texts << QString::fromStdString(warning.text);
    // Equal counts make an extra warning fail as surely as a missing one, and keep expected[k]
    // within bounds in the loop. The order of the warnings counts too.
    QCOMPARE(texts.size(), expected.size());
    for (qsizetype k = 0; k < texts.size(); ++k) QVERIFY2(texts[k].startsWith(expected[k]), qPrintable(texts[k]));
    // A place is named where there is one: the free volume's with its height.
    if (key == "omega1") QVERIFY2(texts.front().contains(QString::fromUtf8(" µm above the substrate (omega1 = ")), qPrintable(texts.front()));
}

void TestFilmdryModel::chiRange_data()
{
    QTest::addColumn<double>("tmin");
    QTest::addColumn<double>("tmax");
    QTest::addColumn<double>("phi2min");
    QTest::addColumn<double>("phi2max");
    QTest::addColumn<QStringList>("expected");  // the warnings, each containing its text
    QTest::addColumn<QString>("refusal");
    // NaN stands for a bound that was not given. A pair of NaNs switches that range check off,
    // while a NaN beside a number is refused.
    const double none = NAN;
    // The worked example: from 25 °C towards the air's 80 °C, φ2 from 0.4595 up.
    QTest::newRow("inside") << -50.0 << 150.0 << 0.0 << 1.0 << QStringList{} << "";
    QTest::newRow("no range") << none << none << none << none << QStringList{} << "";
    // Equal ends are accepted here, for a χ measured at a single temperature, whereas the Antoine
    // range in badInput_data must have its lower end strictly below the upper.
    QTest::newRow("one temperature")
        << 22.0 << 22.0 << 0.0 << 1.0
        << QStringList{"the film (25 °C) left the range chi was measured over (22 to 22 °C) at t = 0 s"} << "";
    QTest::newRow("warmer than the range")
        << 20.0 << 40.0 << none << none
        << QStringList{"left the range chi was measured over (20 to 40 °C) at t = "} << "";
    QTest::newRow("drier than the range from the start")
        << none << none << 0.2 << 0.4
        << QStringList{"phi2 left the range chi was measured over (0.2 to 0.4): 0.4595 at t = 0 s, 50 µm above the "
                       "substrate"}
        << "";
    QTest::newRow("drier later, at the surface")
        << none << none << 0.0 << 0.8 << QStringList{"phi2 left the range chi was measured over (0 to 0.8): 0.8"} << "";
    // The two ranges are watched independently, so one run can give both warnings; temperature is
    // expected before φ2.
    QTest::newRow("both") << 30.0 << 100.0 << 0.2 << 0.4
                          << QStringList{"the film (25 °C) left the range chi was measured over (30 to 100 °C) at t = 0 s",
                                         "phi2 left the range chi was measured over (0.2 to 0.4): 0.4595"}
                          << "";
    QTest::newRow("half a range") << 20.0 << none << none << none << QStringList{}
                                  << "chi_tmin and chi_tmax must be given both or neither";
    QTest::newRow("upside down") << 40.0 << 20.0 << none << none << QStringList{}
                                 << "chi_tmin must be at most chi_tmax (they are 40 and 20)";
    QTest::newRow("phi2 in percent") << none << none << 20.0 << 60.0 << QStringList{}
                                     << "chi_phi2_max must be at most 1 (it is 60)";
}

// A run that leaves the range χ was measured over says so once, with the
// time and, for φ2, the place.
void TestFilmdryModel::chiRange()
{
    QFETCH(double, tmin);
    QFETCH(double, tmax);
    QFETCH(double, phi2min);
    QFETCH(double, phi2max);
    QFETCH(QStringList, expected);
    QFETCH(QString, refusal);
    DryingParams p;
    p.chi_tmin = tmin;
    p.chi_tmax = tmax;
    p.chi_phi2_min = phi2min;
    p.chi_phi2_max = phi2max;
    DryingResult r;
    // Refused input shows up as an exception and accepted input as a result, so both outcomes
    // share this block. Getting past RunDrying is right only when no refusal is expected, and
    // after a refusal there is no run to inspect.
    try {
        r = RunDrying(p, filmdry::EvenTimes(p.t_end, 61));
        QVERIFY(refusal.isEmpty());
    } catch (const suite::CalcError& e) {
        QCOMPARE(QString::fromStdString(e.message()), refusal);
        return;
    }
    QVERIFY2(r.status == RunStatus::Completed, r.failure.c_str());
    QStringList texts;
    for (const auto& warning : r.warnings) texts << QString::fromStdString(warning.text);
    QCOMPARE(texts.size(), expected.size());
    // Looks anywhere in the text, unlike warnings(), because some rows leave out the film
    // temperature that the message begins with.
    for (qsizetype k = 0; k < texts.size(); ++k) QVERIFY2(texts[k].contains(expected[k]), qPrintable(texts[k]));
    // The tag is a plain C string; making the other side a QString compares the characters instead
    // of two addresses.
    if (QTest::currentDataTag() == QString("drier later, at the surface")) {
        // This film starts at φ2 = 0.4595, inside the range up to 0.8, so the warning has to carry
        // a later time.
        QVERIFY2(r.warnings.front().t > 0.0, qPrintable(texts.front()));
        QVERIFY2(texts.front().contains(" µm above the substrate"), qPrintable(texts.front()));
    }
}

void TestFilmdryModel::spinodalStops()
{
    // χ = 0.75 is unstable from φ1 = 1/(2χ) = 2/3: ω1 = 0.75 starts at φ1 = 0.78.
    DryingParams p;
    p.chi = 0.75;
    p.omega1 = 0.75;
    const DryingResult r = RunDrying(p, filmdry::EvenTimes(p.t_end, 3));
    QCOMPARE(r.status, RunStatus::Failed);
    // The instability is already there in the initial state, 1 − 2·0.75·0.7792 = −0.1688, so the
    // run fails before even the row at t = 0 is recorded. Runs that fail later, as in
    // failuresInWords, keep that row.
    QVERIFY(r.rows.empty());
    QVERIFY(!r.dryTime);
    QCOMPARE(QString::fromStdString(r.failure),
             QString::fromUtf8("the solution turns unstable 50 µm above the substrate: 1 - 2*chi*phi1 = -0.1688 (chi "
                               "= 0.75, phi1 = 0.7792), where it splits into two phases and D changes sign; check chi "
                               "and omega1"));
}

void TestFilmdryModel::massBalanceAtEveryRow()
{
    const DryingParams p;
    const DryingResult r = RunDrying(p, filmdry::EvenTimes(p.t_end, 61));
    const double atStart = r.rows.front().solvent;
    for (const auto& row : r.rows) {
        // The solvent in the film and the amount evaporated must add up to the starting amount.
        // This holds for any D or gas coefficient, so it tests the bookkeeping of the scheme, not
        // the drying rate, and can be far tighter than the accuracy tests.
        QVERIFY2(std::fabs(row.solvent + row.evaporated - atStart) < 1e-8 * atStart,
                 qPrintable(QString("t %1 s").arg(row.t)));
    }
}

void TestFilmdryModel::meshDoubling()
{
    const DryingParams p;
    const double times[] = {p.t_end};
    DryingNumerics fine;
    // The node count is held as a number among the parameters, hence the cast; the numerics
    // argument then carries the doubled count into the second run.
    fine.nodes = 2 * static_cast<int>(p.nodes);
    const double coarse = RunDrying(p, times).rows.back().residual;
    const double doubled = RunDrying(p, times, {}, fine).rows.back().residual;
    // The finer run serves as the reference. Agreement to 1e-3 means the remaining error of the
    // default mesh is small at the end of the run; both runs would share an error in the
    // equations, which the Crank tests are there to catch.
    QVERIFY2(RelativeError(coarse, doubled) < 1e-3, qPrintable(QString("%1 and %2").arg(coarse).arg(doubled)));
}

void TestFilmdryModel::workedExample_data()
{
    // The worked example (toluene in polystyrene at 80 °C) against an
    // independent calculation, to its tolerances.
    QTest::addColumn<double>("t");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");
    // Chooses how the tolerance is read. Temperature is compared in absolute degrees, since the
    // zero of °C is arbitrary; for the others 1e-2 on ω1 = 0.1470 allows about 0.0015.
    QTest::addColumn<bool>("relative");
    QTest::newRow("T at 10 s") << 10.0 << "T" << 70.26 << 0.05 << false;
    QTest::newRow("mean omega1 at 60 s") << 60.0 << "omega1" << 0.1470 << 1e-2 << true;
    QTest::newRow("mean omega1 at 600 s") << 600.0 << "omega1" << 0.0909 << 1e-2 << true;
    QTest::newRow("thickness at 600 s") << 600.0 << "thickness" << 25.68 << 1e-3 << true;
}

void TestFilmdryModel::workedExample()
{
    QFETCH(double, t);
    QFETCH(QString, quantity);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    QFETCH(bool, relative);
    const double times[] = {t};
    const filmdry::DryingRow row = RunDrying(DryingParams{}, times).rows.at(0);
    // Whatever is neither "T" nor "omega1" reads the thickness, so a new quantity in the table
    // needs its own branch here.
    const double value = quantity == "T" ? row.T : quantity == "omega1" ? row.omega1Mean : row.thickness;
    const double error = relative ? RelativeError(value, expected) : std::fabs(value - expected);
    QVERIFY2(error < tolerance, qPrintable(QString("%1").arg(value, 0, 'g', 8)));
}

void TestFilmdryModel::dryTime_data()
{
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("omega1");
    QTest::addColumn<double>("expected");  // < 0: not within t_end
    QTest::newRow("worked example, to 0.1") << 0.1 << 0.5 << 344.9;
    // The skin traps the solvent: never 0.01 in ten minutes.
    QTest::newRow("worked example, to 0.01") << 0.01 << 0.5 << -1.0;
    // A film already below its target counts as dry at once, so the answer is exactly 0 rather
    // than no dry time.
    QTest::newRow("starts below the target") << 0.1 << 0.05 << 0.0;
}

void TestFilmdryModel::dryTime()
{
    QFETCH(double, target);
    QFETCH(double, omega1);
    QFETCH(double, expected);
    DryingParams p;
    p.target_omega1 = target;
    p.omega1 = omega1;
    // Whatever rows are asked, the dry time is searched over the whole run.
    const double times[] = {0.0, 1.0};
    // The requested rows end at 1 s, yet the expected dry time is near 345 s, so a search limited
    // to the rows would miss it. The check on reached confirms that the run went on to t_end.
    const DryingResult r = RunDrying(p, times);
    QCOMPARE(r.status, RunStatus::Completed);
    QCOMPARE(r.reached, p.t_end);
    if (expected < 0) {
        QVERIFY(!r.dryTime);
    } else {
        QVERIFY(r.dryTime);
        // Zero is compared exactly because RelativeError would divide by it.
        QVERIFY2(expected == 0.0 ? *r.dryTime == 0.0 : RelativeError(*r.dryTime, expected) < 1e-2,
                 qPrintable(QString::number(*r.dryTime)));
    }
}

void TestFilmdryModel::profilesMatchRows()
{
    const DryingParams p;
    const double times[] = {0.0, 30.0, 600.0};
    // The same times serve for rows and profiles, so index k means the same moment in both.
    const DryingResult r = RunDrying(p, times, times);
    QCOMPARE(r.profiles.size(), std::size_t{3});
    for (std::size_t k = 0; k < 3; ++k) {
        const auto& profile = r.profiles[k];
        QCOMPARE(profile.t, times[k]);
        // z runs from the substrate at 0 up to the surface. QCOMPARE allows doubles a relative
        // difference of about 1e-12, which leaves no slack at 0, so the first node must sit there
        // exactly.
        QCOMPARE(profile.z.front(), 0.0);
        QVERIFY(std::fabs(profile.z.back() - r.rows[k].thickness) < 1e-9 * r.rows[k].thickness);
        QCOMPARE(profile.omega1.back(), r.rows[k].omega1Surface);
        // Strictly rising heights mean that no layer between two nodes has collapsed or turned
        // inside out, even where the surface has dried.
        for (std::size_t i = 1; i < profile.z.size(); ++i) QVERIFY(profile.z[i] > profile.z[i - 1]);
    }
    // The skin: dry at the surface, wet below it.
    QVERIFY(r.profiles[1].omega1.front() > 10 * r.profiles[1].omega1.back());
}

void TestFilmdryModel::jacobianMatchesDifferences_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<double>("T");
    QTest::addColumn<bool>("isothermal");
    QTest::newRow("free volume, heating") << "free-volume" << 60.0 << false;
    // Below about 54 °C the dry surface has no free volume left: D = 0 there.
    QTest::newRow("free volume, surface without free volume") << "free-volume" << 40.0 << false;
    QTest::newRow("free volume, isothermal") << "free-volume" << 80.0 << true;
    QTest::newRow("constant D") << "constant" << 60.0 << false;
}

void TestFilmdryModel::jacobianMatchesDifferences()
{
    QFETCH(QString, model);
    QFETCH(double, T);
    QFETCH(bool, isothermal);
    DryingParams p;
    p.d_model = filmdry::ParseDiffusionModel(model.toStdString());
    p.isothermal = isothermal;
    // An isothermal run holds the film at t_air, so the air has to be moved to the wanted
    // temperature; otherwise the state and the held temperature would disagree.
    p.t_air = isothermal ? T : p.t_air;
    const filmdry::DryingSystem system(p, 12, 20.0);
    // Supplies a vector of the right length and layout: u at the nodes from 0 to n − 1, then the
    // temperature at n, then one more entry. The values are replaced below, since a uniform film
    // would leave the gradient terms untested.
    std::vector<double> y = system.InitialState();
    const int n = system.Nodes();
    // Wet at the substrate, nearly dry at the surface (u = 0.01, clear of
    // the kink where u < 0 is read as 0).
    for (int k = 0; k < n; ++k)
        y[static_cast<std::size_t>(k)] = 1.0 - 0.99 * std::pow(static_cast<double>(k) / (n - 1), 3);
    // The state stores temperature as the difference from t_air. With air at 80 °C, T = 60 is
    // stored as −20, and the isothermal case as 0.
    y[static_cast<std::size_t>(n)] = T - p.t_air;
    y[static_cast<std::size_t>(n + 1)] = 1e-3;

    filmdry::SparseJacobian J;
    system.Jacobian(0.0, y, J);
    QCOMPARE(static_cast<int>(J.values.size()), system.JacobianEntries());
    const int size = system.Size();
    std::vector<double> up(static_cast<std::size_t>(size)), down(up);
    for (int column = 0; column < size; ++column) {
        std::vector<double> shifted = y;
        // Scales with the entry but never drops below 1e-6. At the surface, u = 0.01 is shifted by
        // 1e-6 and stays well above the kink at 0; a stored temperature of −20 is shifted by 2e-5.
        const double step = 1e-6 * std::max(1.0, std::fabs(y[static_cast<std::size_t>(column)]));
        shifted[static_cast<std::size_t>(column)] += step;
        system.RightHandSide(0.0, shifted, up);
        // Goes from y + step to y − step. Differencing on both sides cancels the error of first
        // order in the step, which a one-sided difference would keep.
        shifted[static_cast<std::size_t>(column)] -= 2 * step;
        system.RightHandSide(0.0, shifted, down);
        // A T that the run holds at t_air is no unknown of the right-hand side.
        if (isothermal && column == n) continue;
        double scale = 0.0;
        // The largest entry of the column sets the tolerance, because small entries are lost in
        // the rounding of the differences. The 1e-12 in the check keeps a column of zeros from
        // demanding exact equality.
        for (int row = 0; row < size; ++row) scale = std::max(scale, std::fabs(J.At(row, column)));
        for (int row = 0; row < size; ++row) {
            const double difference =
                (up[static_cast<std::size_t>(row)] - down[static_cast<std::size_t>(row)]) / (2 * step);
            QVERIFY2(std::fabs(J.At(row, column) - difference) <= 1e-5 * scale + 1e-12,
                     qPrintable(QString("row %1, column %2: %3, differences %4")
                                    .arg(row)
                                    .arg(column)
                                    .arg(J.At(row, column))
                                    .arg(difference)));
        }
    }
}

void TestFilmdryModel::cancelKeepsWhatWasReached()
{
    const DryingParams p;
    const std::vector<double> times = filmdry::EvenTimes(p.t_end, 61);
    // The callback receives the time reached and ends the run by returning false, here at the
    // first call with t of 30 s or more. That is why reached must be at least 30 while the status
    // is Cancelled and not Failed.
    const DryingResult r = RunDrying(p, times, {}, {}, [](double t) { return t < 30.0; });
    QCOMPARE(r.status, RunStatus::Cancelled);
    QVERIFY(r.reached >= 30.0 && r.reached < p.t_end);
    // Rows are due every 10 s, so those up to the stop are kept and the later ones are absent. The
    // next check makes sure that none lies beyond the time actually reached.
    QVERIFY(!r.rows.empty() && r.rows.size() < times.size());
    QVERIFY(r.rows.back().t <= r.reached);
}

void TestFilmdryModel::failuresInWords_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    // The message is matched at both ends only, leaving out the integrator's own wording and
    // numbers in between.
    QTest::addColumn<QString>("begins");
    QTest::addColumn<QString>("ends");
    // D0 = 1e30 cm²/s makes D about 1e27 cm²/s: the Newton systems are
    // singular to rounding.
    QTest::newRow("D beyond reason") << "d0" << 1e30 << "the integrator could not keep its accuracy (CV_CONV_FAILURE: "
                                     << "repeatedly or with |h| = hmin.)";
    // Metres typed for µm: the run fails after it passed the dry time.
    QTest::newRow("metres for µm") << "thickness" << 30e-6 << "the integrator could not keep its accuracy (CV_ERR_FAILURE: "
                                   << QString::fromUtf8("; check the wet thickness: 3e-05 µm is thinner than 1 µm");
}

void TestFilmdryModel::failuresInWords()
{
    QFETCH(QString, key);
    QFETCH(double, value);
    QFETCH(QString, begins);
    QFETCH(QString, ends);
    DryingParams p;
    p.*filmdry::FindNumberKey(key.toStdString()) = value;
    const DryingResult r = RunDrying(p, filmdry::EvenTimes(p.t_end, 3));
    QCOMPARE(r.status, RunStatus::Failed);
    const QString failure = QString::fromStdString(r.failure);
    QVERIFY2(failure.startsWith(begins) && failure.endsWith(ends), qPrintable(failure));
    // The rows asked for are at 0, 300 and 600 s. Just the initial one survives, so the failure
    // came before 300 s and what had been recorded until then was kept.
    QCOMPARE(r.rows.size(), std::size_t{1});
    // A dry time passed before the failure must be withdrawn, or a result that could not be
    // completed would look like an answer.
    QVERIFY2(!r.dryTime, "a failed run has no dry time");
}

// The wording tells the two kinds of bound apart: "greater than" refuses the limit itself, while
// "at least" accepts it, so zero is allowed for k_gas, h_top, p1_air and substrate_thickness.
void TestFilmdryModel::badInput_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("thickness 0") << "thickness" << 0.0 << "thickness must be greater than 0 (it is 0)";
    QTest::newRow("omega1 0") << "omega1" << 0.0 << "omega1 must be greater than 0 (it is 0)";
    QTest::newRow("omega1 1") << "omega1" << 1.0 << "omega1 must be less than 1 (it is 1)";
    QTest::newRow("rho_s 0") << "rho_s" << 0.0 << "rho_s must be greater than 0 (it is 0)";
    QTest::newRow("rho_p negative") << "rho_p" << -1.0 << "rho_p must be greater than 0 (it is -1)";
    QTest::newRow("rho_substrate 0") << "rho_substrate" << 0.0 << "rho_substrate must be greater than 0 (it is 0)";
    QTest::newRow("t_end 0") << "t_end" << 0.0 << "t_end must be greater than 0 (it is 0)";
    QTest::newRow("Antoine range empty") << "antoine_tmin" << 200.0
                                         << "antoine_tmin must be less than antoine_tmax (they are 200 and 136.46)";
    QTest::newRow("k_gas negative") << "k_gas" << -1.0 << "k_gas must be at least 0 (it is -1)";
    QTest::newRow("h_top negative") << "h_top" << -5.0 << "h_top must be at least 0 (it is -5)";
    QTest::newRow("p1_air negative") << "p1_air" << -1.0 << "p1_air must be at least 0 (it is -1)";
    QTest::newRow("target_omega1 1") << "target_omega1" << 1.0 << "target_omega1 must be less than 1 (it is 1)";
    QTest::newRow("t_air below absolute zero")
        << "t_air" << -300.0 << "t_air must be greater than -273.15 (it is -300)";
    // The Antoine equation divides by antoine_c + T. The film starts at 25 °C, so −25 makes the
    // divisor zero there, and a lower value would put the pole inside the temperatures the run
    // passes through.
    QTest::newRow("antoine_c at the pole") << "antoine_c" << -25.0 << "antoine_c must be greater than -25 (it is -25)";
    QTest::newRow("substrate_thickness negative")
        << "substrate_thickness" << -1.0 << "substrate_thickness must be at least 0 (it is -1)";
    // HUGE_VAL is infinity for a double. It would satisfy a plain lower bound, so finiteness needs
    // its own check and message.
    QTest::newRow("d0 infinite") << "d0" << HUGE_VAL << "d0 must be a finite number";
    QTest::newRow("d_constant 0 when constant") << "d_constant" << 0.0 << "d_constant must be greater than 0 (it is 0)";
}

void TestFilmdryModel::badInput()
{
    QFETCH(QString, key);
    QFETCH(double, value);
    QFETCH(QString, message);
    DryingParams p;
    // The row on d_constant needs this model. The row on d0 is refused under it as well, so that
    // number is checked even when a constant D is chosen.
    p.d_model = filmdry::DiffusionModel::Constant;
    p.*filmdry::FindNumberKey(key.toStdString()) = value;
    const double times[] = {0.0};
    try {
        RunDrying(p, times);
        QFAIL("the run started");
    } catch (const suite::CalcError& e) {
        // Input must be refused by an exception before the run starts, not reported as a failed
        // run, and the kind matters as much as the text.
        QCOMPARE(e.kind(), suite::ErrorKind::OutOfDomain);
        QCOMPARE(QString::fromStdString(e.message()), message);
    }
}

void TestFilmdryModel::badTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("isothermal yes") << "isothermal"
                                    << "yes"
                                    << "isothermal must be true or false (it is \"yes\")";
    QTest::newRow("d_model Fickian") << "d_model"
                                     << "Fickian"
                                     << "d_model must be \"free-volume\", \"constant\" or \"transfit\" (it is \"Fickian\")";
}

void TestFilmdryModel::badTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const suite::document::Texts& presets = filmdry::PresetTexts();
    // Looks up a key's preset, takes the first text of its list and converts it. The iterator is
    // used without a check against the end, so each key that ReadParams asks for must be among the
    // presets.
    const auto number = [&](std::string_view k) { return std::stod(presets.find(k)->second.front()); };
    // Swaps in the bad text for the one key under test and passes the presets on for the rest, so
    // the error can come only from that key.
    const auto textOf = [&](std::string_view k) {
        return k == key.toStdString() ? text.toStdString() : presets.find(k)->second.front();
    };
    try {
        filmdry::ReadParams(number, textOf);
        QFAIL("the texts were read");
    } catch (const suite::CalcError& e) {
        QCOMPARE(QString::fromStdString(e.message()), message);
    }
    // The presets themselves are the worked example's parameters.
    const DryingParams read =
        filmdry::ReadParams(number, [&](std::string_view k) { return presets.find(k)->second.front(); });
    // A number, a flag and a model name are compared, one for each way in which a text is turned
    // into a parameter. Changing a default in DryingParams means changing the preset text with it.
    QCOMPARE(read.t_air, DryingParams{}.t_air);
    QCOMPARE(read.isothermal, false);
    QCOMPARE(read.d_model, filmdry::DiffusionModel::FreeVolume);
}

// Needs no application object or event loop, since the tests only compute. The moc output is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestFilmdryModel)
#include "test_filmdry_model.moc"
