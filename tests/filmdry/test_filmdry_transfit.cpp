/*
 * Checks drying runs whose D comes from a transfit polynomial instead of the free-volume model.
 * FittedFilm samples the free-volume D, fits it and stores the coefficients in a DryingParams,
 * from which each test starts. One test compares its dry time with a free-volume run, one narrows
 * the fitted range to provoke a warning, and one spoils a single field and reads the message
 * Validate throws.
 */
#include <QTest>
#include <cmath>

#include "calc_error.h"
#include "drying_run.h"
#include "free_volume.h"
#include "regression.h"

using filmdry::DryingParams;
using filmdry::DryingResult;

namespace {

/// The worked example's film held at 120 °C, its D from a transfit fit of
/// 41 values of freevol's D at 120 °C over ω1 from 0 to 0.5, around
/// ωg = 0.41, where ln Dconst is ln D. (Below polystyrene's glass
/// transition, at 80 °C, ln D falls by 28 towards ω1 = 0, more steeply
/// than a polynomial of degree 8 follows.)
DryingParams FittedFilm()
{
    DryingParams p;
    p.isothermal = true;
    p.t_air = 120;
    // Filled by position, so the order must follow FreeVolumeParams' members. The temperature is
    // p.t_air, which must already be 120 here.
    freevol::FreeVolumeParams fv{p.m1,  p.v1_star, p.k11_gamma,     p.k21_minus_tg1, p.d0, p.m2j, p.v2_star,
                                 p.k12_gamma, p.k22_minus_tg2, p.chi, p.e,      p.rho_s, p.rho_p, p.t_air};
    freevol::DeriveXi(fv);
    std::vector<double> omega, d;
    // The last sample is 0.0125 * 40 = 0.5, the ω1 the film starts from, so an unchanged film
    // starts inside the fitted range.
    for (int k = 0; k <= 40; ++k) {
        omega.push_back(0.0125 * k);
        d.push_back(freevol::MutualDiffusion(fv, omega.back()));
    }
    // 0.41 falls between two samples (0.41 / 0.0125 = 32.8), so D there is computed separately.
    const double omegaG = 0.41, dConst = freevol::MutualDiffusion(fv, omegaG);
    const auto f = transfit::FitShiftedPolynomial(omega, d, dConst, omegaG);
    p.d_model = filmdry::DiffusionModel::Transfit;
    p.dconst = dConst;
    p.omega_g = omegaG;
    p.f5 = (*f)[0], p.f6 = (*f)[1], p.f7 = (*f)[2], p.f8 = (*f)[3], p.f9 = (*f)[4], p.f10 = (*f)[5], p.f11 = (*f)[6];
    p.omega_min = omega.front();
    p.omega_max = omega.back();
    return p;
}

}  // namespace

class TestFilmdryTransfit : public QObject {
    Q_OBJECT

private slots:
    void driesAsTheFreeVolume();
    void warnsOutsideTheData();
    void refusals_data();
    void refusals();
};

void TestFilmdryTransfit::driesAsTheFreeVolume()
{
    DryingParams freeVolume;
    freeVolume.isothermal = true;
    freeVolume.t_air = 120;
    // One output time is enough, because the test reads dryTime and not the rows.
    const double times[] = {freeVolume.t_end};
    const DryingResult expected = RunDrying(freeVolume, times);
    const DryingResult fitted = RunDrying(FittedFilm(), times);
    QVERIFY2(expected.dryTime && fitted.dryTime, fitted.failure.c_str());
    // The tolerance is relative: a free-volume dry time of 100 s would allow less than 2 s either
    // way.
    QVERIFY2(std::fabs(*fitted.dryTime - *expected.dryTime) < 0.02 * *expected.dryTime,
             qPrintable(QString("%1 s, free volume %2 s").arg(*fitted.dryTime).arg(*expected.dryTime)));
    QVERIFY(fitted.warnings.empty());
}

void TestFilmdryTransfit::warnsOutsideTheData()
{
    // A film that starts above the data's range is warned of at once.
    DryingParams p = FittedFilm();
    // Only the limit moves; the coefficients still come from the fit up to 0.5.
    p.omega_max = 0.4;
    const double times[] = {10.0};
    const DryingResult r = RunDrying(p, times);
    QVERIFY(!r.warnings.empty());
    QCOMPARE(r.warnings[0].t, 0.0);
    QVERIFY2(QString::fromStdString(r.warnings[0].text) ==
                 "omega1 left the range of the transfit fit's data (0 to 0.4), where its D is extrapolated: 0.5 at "
                 "t = 0 s, 50 µm above the substrate",
             r.warnings[0].text.c_str());
}

void TestFilmdryTransfit::refusals_data()
{
    // The number selects the case in the switch of refusals(), so the two must change together.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("not isothermal") << 0 << "isothermal must be true with d_model = \"transfit\": the fit's D knows no temperature";
    QTest::newRow("no f8") << 1 << "f8 must be given with d_model = \"transfit\"";
    // omega_max keeps the fit's 0.5, so this row tests that equal limits are refused too.
    QTest::newRow("empty range") << 2 << "omega_min must be less than omega_max (they are 0.5 and 0.5)";
    QTest::newRow("dconst 0") << 3 << "dconst must be greater than 0 (it is 0)";
}

void TestFilmdryTransfit::refusals()
{
    QFETCH(int, fault);
    QFETCH(QString, message);
    DryingParams p = FittedFilm();
    switch (fault) {
    case 0: p.isothermal = false; break;
    case 1: p.f8 = filmdry::kNone; break;
    case 2: p.omega_min = 0.5; break;
    case 3: p.dconst = 0; break;
    }
    try {
        filmdry::Validate(p);
        // Reached only when Validate does not throw.
        QFAIL("accepted");
    } catch (const suite::CalcError& e) {
        QCOMPARE(QString::fromStdString(suite::EnglishMessage(e)), message);
    }
}

QTEST_GUILESS_MAIN(TestFilmdryTransfit)
#include "test_filmdry_transfit.moc"
