/*
 * Checks that evaluating one row of two solvent fractions reports the right kind of outcome, the
 * right English text and the right leftover state. A table supplies constants, fractions and a
 * fraction check; each row goes through EvaluateRow, and the state it returns is compared with one
 * that the test builds by calling PolymerFraction and SolveBubbleTemperature itself. A separate
 * test covers key conversion that fails part way through the parameter table.
 */
#include <QTest>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "bubble_row.h"
#include "worked_example.h"

using boilmix::BubbleState;
using boilmix::FractionCheck;
using boilmix::RowKind;

// QTest keeps table cells as QVariant, so these types must be registered before addColumn and
// QFETCH use them.
Q_DECLARE_METATYPE(BubbleState)
Q_DECLARE_METATYPE(FractionCheck)
Q_DECLARE_METATYPE(RowKind)

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The worked example with one field replaced; the member pointer lets a table row name the field
// it spoils.
BubbleState With(double BubbleState::*member, double value)
{
    BubbleState s = boilmix::WorkedExample();
    s.*member = value;
    return s;
}

}  // namespace

// One row as the window, the command line and Python see it: what happened
// and what was left in the state.
class BubbleRowTest : public QObject {
    Q_OBJECT

private slots:
    void outcome_data();
    void outcome();
    void convertStopsAtTheFirstFault();
};

void BubbleRowTest::outcome_data()
{
    // The values streamed into each row below must follow this column order and these exact types.
    QTest::addColumn<BubbleState>("constants");
    QTest::addColumn<double>("phi1");
    QTest::addColumn<double>("phi2");
    QTest::addColumn<FractionCheck>("check");
    QTest::addColumn<RowKind>("kind");
    QTest::addColumn<QString>("english");

    const BubbleState example = boilmix::WorkedExample();
    const auto refused = FractionCheck::OutsideRefused;
    const auto asTheyStand = FractionCheck::AsTheyStand;
    QTest::newRow("worked example") << example << 0.3732 << 0.3647 << refused << RowKind::Solved << "";
    QTest::newRow("pure solvent 2, phi1 + phi2 = 1") << example << 0.0 << 1.0 << refused << RowKind::Solved << "";
    QTest::newRow("negative fraction refused")
        << example << -0.1 << 0.5 << refused << RowKind::OutsideDomain << "a volume fraction is negative";
    QTest::newRow("more solvent than solution refused")
        << example << 0.6 << 0.5 << refused << RowKind::OutsideDomain
        << "phi1 + phi2 is above 1: phi3 would be negative";
    // The window computes such fractions: here a negative φ3 still boils.
    QTest::newRow("more solvent than solution as the window has it")
        << example << 0.6 << 0.5 << asTheyStand << RowKind::Solved << "";
    // NaN passes the domain's comparisons and fails in φ3.
    QTest::newRow("phi1 not a number")
        << example << kNaN << 0.5 << refused << RowKind::FractionFault << "invalid floating-point operation";
    // 1e308 + 1e308 exceeds the largest double, about 1.8e308. The row uses asTheyStand because
    // the fault is expected from computing φ3, not from the domain check.
    QTest::newRow("phi1 + phi2 overflows")
        << example << 1e308 << 1e308 << asTheyStand << RowKind::FractionFault << "floating-point overflow";
    // Both fractions at 0 pass the domain check and give φ3 = 1, so the failure belongs to the
    // search.
    QTest::newRow("no polymer and no solvent") << example << 0.0 << 0.0 << refused << RowKind::SearchFault
                                               << "No bubble temperature found: the total pressure does not reach "
                                                  "760 mmHg.";
    QTest::newRow("density of solvent 2 is 0")
        << With(&BubbleState::rho2, 0.0) << 0.3732 << 0.3647 << refused << RowKind::SearchFault << "division by zero";
    QTest::newRow("chi13 of 1e308")
        << With(&BubbleState::chi13, 1e308) << 0.3732 << 0.3647 << refused << RowKind::SearchFault
        << "floating-point overflow";
}

void BubbleRowTest::outcome()
{
    QFETCH(BubbleState, constants);
    QFETCH(double, phi1);
    QFETCH(double, phi2);
    QFETCH(FractionCheck, check);
    QFETCH(RowKind, kind);
    QFETCH(QString, english);

    const boilmix::RowOutcome outcome = boilmix::EvaluateRow({constants, {}}, phi1, phi2, check);
    QCOMPARE(outcome.kind, kind);
    QCOMPARE(QString::fromStdString(boilmix::EnglishFault(outcome)), english);
    // A refused row has English text but no fault: only the two fault kinds carry one.
    QCOMPARE(outcome.fault.has_value(), kind == RowKind::FractionFault || kind == RowKind::SearchFault);
    QVERIFY(outcome.warning.empty());  // no solvent of the property data is known
    // Without a φ3 the solver has nothing to work on, so the row must leave the constants' φ3
    // untouched and the comparison below is skipped.
    if (!outcome.HasPolymerFraction()) {
        QCOMPARE(outcome.state.phi3, constants.phi3);
        return;
    }
    // The state is the solver's own, up to its fault: the window keeps it.
    BubbleState expected = constants;
    expected.phi1 = phi1;
    expected.phi2 = phi2;
    expected.phi3 = boilmix::PolymerFraction(phi1, phi2);
    // A fault is expected for some rows and is swallowed: the fields written before it are what
    // the loop below compares.
    try {
        boilmix::SolveBubbleTemperature(expected);
    } catch (const suite::CalcError&) {
    }
    for (double BubbleState::*member : {&BubbleState::phi3, &BubbleState::V1, &BubbleState::V2, &BubbleState::R1,
                                        &BubbleState::R2, &BubbleState::T, &BubbleState::p1, &BubbleState::p2}) {
        QCOMPARE(outcome.state.*member, expected.*member);
    }
}

void BubbleRowTest::convertStopsAtTheFirstFault()
{
    BubbleState state = boilmix::WorkedExample();
    const BubbleState before = state;
    const auto number = [](std::string_view key) {
        if (key == "antoine_a2") throw std::runtime_error("not a number");
        return 2.5;
    };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, boilmix::ConvertKeys(boilmix::kParameterKeys, state, number));
    // The flag is set before the comparison, so antoine_a2 itself must keep its old value like the
    // keys after it, while those ahead of it hold 2.5.
    bool reached = false;
    for (const auto& [key, member] : boilmix::kParameterKeys) {
        reached = reached || key == "antoine_a2";
        QCOMPARE(state.*member, reached ? before.*member : 2.5);
    }
}

QTEST_APPLESS_MAIN(BubbleRowTest)
#include "test_boilmix_row.moc"
