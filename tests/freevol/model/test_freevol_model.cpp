#include <QHash>
#include <QTest>
#include <cmath>

#include "calc_error.h"
#include "evaluation.h"
#include "free_volume.h"
#include "freevol_document.h"
#include "freevol_row.h"

using freevol::FreeVolumeParams;
using freevol::MutualDiffusion;
using suite::CalcError;
using suite::ErrorKind;

Q_DECLARE_METATYPE(ErrorKind)
Q_DECLARE_METATYPE(freevol::RowStatus)

namespace {

FreeVolumeParams DefaultSet()
{
    FreeVolumeParams p = freevol::WorkedExample();
    return p;
}

/// The parameters a failure row may change, by name.
double FreeVolumeParams::*Member(const QString& name)
{
    static const QHash<QString, double FreeVolumeParams::*> members{
        {"T", &FreeVolumeParams::T},
        {"M2j", &FreeVolumeParams::M2j},
        {"K11Gamma", &FreeVolumeParams::K11Gamma},
        {"rhoS", &FreeVolumeParams::rhoS},
        {"rhoP", &FreeVolumeParams::rhoP},
    };
    return members.value(name);
}

}  // namespace

class TestFreevolModel : public QObject {
    Q_OBJECT

private slots:
    void derivedRatio();
    void defaultSet_data();
    void defaultSet();
    void activationEnergy();
    void faults_data();
    void faults();
    void rowResult_data();
    void rowResult();
    void parameterOrder();
    void rowStatus_data();
    void rowStatus();
};

void TestFreevolModel::derivedRatio()
{
    // ξ ≈ 0.608 and ξV2* ≈ 0.516 for the default set.
    const FreeVolumeParams p = DefaultSet();
    QCOMPARE(p.xi, (92.13 * 0.917) / (163.6 * 0.85));
    QVERIFY(std::fabs(p.xi - 0.6075) < 1e-4);
    QVERIFY(std::fabs(p.xiV2Star - 0.5164) < 1e-4);
}

void TestFreevolModel::defaultSet_data()
{
    QTest::addColumn<double>("omega1");
    QTest::addColumn<QString>("shown");

    // ω1 = 0.05 ... 0.4: the program's worked example at 50 °C, which is also
    // the preset D column of transfit's data set 1.
    QTest::newRow("0.05") << 0.05 << "1.064E-19";
    QTest::newRow("0.1") << 0.1 << "1.095E-11";
    QTest::newRow("0.15") << 0.15 << "2.540E-09";
    QTest::newRow("0.2") << 0.2 << "3.186E-08";
    QTest::newRow("0.25") << 0.25 << "1.298E-07";
    QTest::newRow("0.3") << 0.3 << "3.036E-07";
    QTest::newRow("0.35") << 0.35 << "5.165E-07";
    QTest::newRow("0.4") << 0.4 << "7.170E-07";
    // ω1 = 0.45 ... 0.7: the same formulas evaluated independently with
    // 50-digit decimal arithmetic (worked example: ≈ 8.64, 9.37, 8.61, 5.94E-07).
    QTest::newRow("0.45") << 0.45 << "8.642E-07";
    QTest::newRow("0.5") << 0.5 << "9.369E-07";
    QTest::newRow("0.6") << 0.6 << "8.615E-07";
    QTest::newRow("0.7") << 0.7 << "5.937E-07";
    // Above 1 is computed like any other value: φ1 ≈ 1.40, D ≈ 1.04E-07
    // (digits from the independent evaluation).
    QTest::newRow("1.5 above one") << 1.5 << "1.045E-07";
    // Below the overflow band a huge but finite D comes back (≈ 7.85E+109).
    QTest::newRow("0.001 huge") << 0.001 << "7.855E+109";
    // e^x alone is beyond the double range here (x ≈ 713.3), D1 = D0·e^x is not.
    QTest::newRow("0.004635 band edge") << 0.004635 << "2.936E+306";
}

void TestFreevolModel::defaultSet()
{
    QFETCH(double, omega1);
    QFETCH(QString, shown);
    const double D = MutualDiffusion(DefaultSet(), omega1);
    QCOMPARE(QString::fromStdString(freevol::ResultText(D)), shown);
}

void TestFreevolModel::activationEnergy()
{
    // E enters only through exp(−E/(R·TK)) with R = 0.001987 kcal/(mol·K)
    // and TK = 50 + 273 = 323 K: E = 1 kcal/mol scales D by about 0.2105.
    FreeVolumeParams withEnergy = DefaultSet();
    withEnergy.E = 1.0;
    const double ratio = MutualDiffusion(withEnergy, 0.3) / MutualDiffusion(DefaultSet(), 0.3);
    QVERIFY2(std::fabs(ratio / 0.21053247420978277 - 1.0) < 1e-12, qPrintable(QString::number(ratio, 'g', 17)));

    // ω1 = 1 leaves no polymer: φ1 = 1 and D = 0.
    QCOMPARE(MutualDiffusion(DefaultSet(), 1.0), 0.0);
}

void TestFreevolModel::faults_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("omega1");
    QTest::addColumn<ErrorKind>("kind");
    QTest::addColumn<QString>("message");

    const QString divide = "0 による浮動小数点数除算";
    const QString overflow = "浮動小数点数のオーバーフロー";
    const QString invalid = "不正な浮動小数点数演算命令";
    QTest::newRow("no polymer jumping unit") << "M2j" << 0.0 << 0.1 << ErrorKind::DivideByZero << divide;
    QTest::newRow("solvent density zero") << "rhoS" << 0.0 << 0.1 << ErrorKind::DivideByZero << divide;
    QTest::newRow("polymer density zero") << "rhoP" << 0.0 << 0.1 << ErrorKind::DivideByZero << divide;
    // Pure solvent without free volume: F = 0 under N = V1*.
    QTest::newRow("no hole free volume") << "K11Gamma" << 0.0 << 1.0 << ErrorKind::DivideByZero << divide;
    // −E/(R·TK) is 0/0 at −273 °C when E = 0.
    QTest::newRow("absolute zero") << "T" << -273.0 << 0.1 << ErrorKind::InvalidOperation << invalid;
    // At 50 °C F is negative below ω1 ≈ 0.00674, and D1 leaves the double
    // range between about 0.00465 and 0.00674.
    QTest::newRow("band lower end") << "T" << 50.0 << 0.00465 << ErrorKind::Overflow << overflow;
    QTest::newRow("band middle") << "T" << 50.0 << 0.005 << ErrorKind::Overflow << overflow;
    QTest::newRow("band upper end") << "T" << 50.0 << 0.0067 << ErrorKind::Overflow << overflow;
}

void TestFreevolModel::faults()
{
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(double, omega1);
    QFETCH(ErrorKind, kind);
    QFETCH(QString, message);

    FreeVolumeParams p = freevol::WorkedExample();
    p.*Member(field) = value;
    try {
        freevol::DeriveXi(p);
        const double D = MutualDiffusion(p, omega1);
        QFAIL(qPrintable(QString("no fault, D = %1").arg(D)));
    } catch (const CalcError& error) {
        QCOMPARE(error.kind(), kind);
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

void TestFreevolModel::rowResult_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("error");  // empty when the row succeeds

    QTest::newRow("fraction") << "0.15" << "2.540E-09" << "";
    QTest::newRow("blanks around") << " 0.15 " << "2.540E-09" << "";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("zero") << "0" << "" << "";
    QTest::newRow("negative") << "-0.2" << "" << "";
    QTest::newRow("one") << "1" << "" << "";
    QTest::newRow("letters") << "abc" << "" << "'abc' は浮動小数点数ではありません";
    QTest::newRow("blanks alone") << "  " << "" << "'  ' は浮動小数点数ではありません";
    QTest::newRow("overflow band") << "0.005" << "" << "浮動小数点数のオーバーフロー";
}

void TestFreevolModel::rowResult()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, error);

    try {
        const double D = freevol::RowResult(DefaultSet(), text.toStdString());
        QVERIFY2(error.isEmpty(), "expected a failure");
        QCOMPARE(QString::fromStdString(freevol::ResultText(D)), shown);
    } catch (const CalcError& fault) {
        QCOMPARE(QString::fromUtf8(fault.what()), error);
    }
}

void TestFreevolModel::parameterOrder()
{
    suite::document::Texts texts = freevol::PresetTexts();
    const FreeVolumeParams p = freevol::ReadParameters(texts);
    // The worked example, as the window presets it.
    QCOMPARE(p.M1, 92.13);
    QCOMPARE(p.K22MinusTg2, -327.0);
    QCOMPARE(p.rhoP, 1.0);
    QCOMPARE(p.T, 50.0);
    QCOMPARE(p.E, 0.0);
    QCOMPARE(p.xiV2Star, 92.13 * 0.917 / (163.6 * 0.85) * 0.85);

    // The temperature is read before E, so it is the one reported.
    texts["t"] = {""};
    texts["e"] = {"x"};
    QVERIFY_THROWS_EXCEPTION(CalcError, freevol::ReadParameters(texts));
    try {
        freevol::ReadParameters(texts);
    } catch (const CalcError& fault) {
        QCOMPARE(QString::fromUtf8(fault.what()), QString("'' は浮動小数点数ではありません"));
    }
}

void TestFreevolModel::rowStatus_data()
{
    using freevol::RowStatus;
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("omega1");
    QTest::addColumn<double>("chi");
    QTest::addColumn<RowStatus>("status");
    QTest::addColumn<QString>("text");

    const double chi = DefaultSet().chi;
    QTest::newRow("inside") << 25.0 << 0.5 << chi << RowStatus::Computed << "";
    // All solvent is still a solution: D is 0 there, and D1 is the solvent's.
    QTest::newRow("omega1 of 1") << 25.0 << 1.0 << chi << RowStatus::Computed << "";
    QTest::newRow("just above 1") << 25.0 << 1.0000001 << chi << RowStatus::AboveOne << "omega1 is above 1";
    QTest::newRow("omega1 of 0") << 25.0 << 0.0 << chi << RowStatus::NoSolvent
                                 << "omega1 is 0 or below: there is no solvent";
    QTest::newRow("T of -273") << -273.0 << 0.5 << chi << RowStatus::NoAbsoluteTemperature
                               << "T is at or below -273 C: there is no absolute temperature";
    QTest::newRow("T before omega1") << -273.0 << 0.0 << chi << RowStatus::NoAbsoluteTemperature
                                     << "T is at or below -273 C: there is no absolute temperature";
    QTest::newRow("T not a number") << std::nan("") << 0.0 << chi << RowStatus::NotANumber
                                    << "T or omega1 is not a number";
    QTest::newRow("no free volume") << -272.9999 << 0.5 << chi << RowStatus::NoFreeVolume
                                    << "there is no free volume at this T and omega1";
    QTest::newRow("spinodal") << 25.0 << 0.5 << 2.0 << RowStatus::Unstable
                              << "the solution is unstable here: 1 - 2*chi*phi1 is 0 or below";
}

void TestFreevolModel::rowStatus()
{
    QFETCH(double, T);
    QFETCH(double, omega1);
    QFETCH(double, chi);
    QFETCH(freevol::RowStatus, status);
    QFETCH(QString, text);

    FreeVolumeParams params = DefaultSet();
    params.chi = chi;
    const freevol::RowOutcome row = freevol::EvaluateRow(freevol::PrepareRowSet(params, nullptr), {T, omega1});
    QCOMPARE(row.status, status);
    QCOMPARE(QString::fromStdString(freevol::EnglishStatus(row)), text);
    if (status == freevol::RowStatus::Computed) {
        QVERIFY(row.coefficients);
        QVERIFY(row.coefficients->D1 > 0.0);
    }
}

QTEST_APPLESS_MAIN(TestFreevolModel)
#include "test_freevol_model.moc"
