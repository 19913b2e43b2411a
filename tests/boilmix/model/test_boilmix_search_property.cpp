#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "bubble_temperature.h"

// The bubble-temperature search over many seeded random parameter sets,
// degenerate ones among them, always ends: converged within one part in 10^4
// of 760 mmHg, with no bubble temperature found, or with a floating-point
// fault, never in a hang. The seed is printed at the start and with every
// failure; set SUITE_TEST_SEED to replay one.

using boilmix::BubbleState;
using boilmix::SearchPoint;

namespace {

constexpr int kCases = 400000;

/// A hung search aborts the run after this long, naming the seed and case.
constexpr auto kHangDeadline = std::chrono::seconds(60);

std::uint64_t Seed()
{
    if (const char* text = std::getenv("SUITE_TEST_SEED")) return std::strtoull(text, nullptr, 10);
    return std::random_device{}();
}

/// Random parameters: mostly of the sizes real solvents have, and with
/// probability `degenerate` each one replaced by a value that breaks the
/// model in its own way.
class ParameterSets {
public:
    explicit ParameterSets(std::uint64_t seed) : random_(seed) {}

    BubbleState Next()
    {
        BubbleState s;
        s.phi1 = Fraction();
        s.phi2 = Fraction();
        s.chi13 = Chi();
        s.chi23 = Chi();
        s.chi12 = Chi();
        s.A1 = Pick(Uniform(5, 9), {0.0, -3.0, 40.0, 400.0, -400.0});
        s.A2 = Pick(Uniform(5, 9), {0.0, -3.0, 40.0, 400.0, -400.0});
        s.B1 = Pick(Uniform(800, 2500), {0.0, -1500.0, 1e6, 1e300});
        s.B2 = Pick(Uniform(800, 2500), {0.0, -1500.0, 1e6, 1e300});
        s.C1 = AntoineC();
        s.C2 = AntoineC();
        s.M1 = Pick(Uniform(30, 200), {0.0, 1e-300, -50.0, 1e300});
        s.M2 = Pick(Uniform(30, 200), {0.0, 1e-300, -50.0, 1e300});
        s.rho1 = Density();
        s.rho2 = Density();
        return s;
    }

private:
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

    /// `usual`, or with probability 1/6 one of `odd`.
    double Pick(double usual, std::initializer_list<double> odd)
    {
        if (std::uniform_int_distribution<int>(0, 5)(random_) != 0) return usual;
        const auto i = std::uniform_int_distribution<std::size_t>(0, odd.size() - 1)(random_);
        return odd.begin()[i];
    }

    double Fraction() { return Pick(Uniform(0, 1), {0.0, 1.0, Uniform(-1, 0), Uniform(1, 3), 1e-300, -1e-300}); }
    double Chi() { return Pick(Uniform(-1, 2), {0.0, 1e3, -1e3, 1e6, 1e300, -1e300}); }
    double Density() { return Pick(Uniform(0.6, 1.6), {0.0, 4.9e-324, 1e-300, 1e-12, -0.9, Uniform(-1e-6, 1e-6)}); }

    /// Near -80 the Antoine equation is singular at the first grid point, 80 °C.
    double AntoineC()
    {
        return Pick(Uniform(150, 280), {-80.0, -80.0 + 1e-12, -80.0 - 1e-12, Uniform(-81, -79), -79.0, -81.0,
                                        -300.0, 1e300});
    }

    std::mt19937_64 random_;
};

/// Aborts the process when the case under way has not moved on for
/// kHangDeadline: a hung search would otherwise end only at the test
/// runner's time limit, without its case.
class HangWatch {
public:
    explicit HangWatch(std::uint64_t seed)
        : seed_(seed), thread_([this] { Watch(); }) {}

    ~HangWatch()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void Starting(int caseIndex) { case_.store(caseIndex, std::memory_order_relaxed); }

private:
    void Watch()
    {
        std::unique_lock lock(mutex_);
        int seen = -1;
        while (!wake_.wait_for(lock, kHangDeadline, [this] { return done_; })) {
            const int now = case_.load(std::memory_order_relaxed);
            if (now == seen) {
                std::fprintf(stderr, "seed %llu: case %d has not ended after %lld s\n",
                             static_cast<unsigned long long>(seed_), now,
                             static_cast<long long>(kHangDeadline.count()));
                std::abort();
            }
            seen = now;
        }
    }

    std::uint64_t seed_;
    std::atomic<int> case_{-1};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

/// The most pressure evaluations a search can make: the longest walk (up
/// from 80 °C to the top of the grid), then every false-position step.
int MostEvaluations()
{
    const int walkUp = static_cast<int>((boilmix::kHighestGridTemperature - 80.0) / 10.0) + 1;
    const int walkDown = static_cast<int>((80.0 - boilmix::kLowestGridTemperature) / 10.0) + 1;
    return std::max(walkUp, walkDown) + boilmix::kMaxFalsePositionSteps;
}

QString Describe(const BubbleState& s)
{
    return QString("phi1=%1 phi2=%2 chi13=%3 chi23=%4 chi12=%5 A1=%6 B1=%7 C1=%8 A2=%9 B2=%10 C2=%11 "
                   "M1=%12 M2=%13 rho1=%14 rho2=%15")
        .arg(s.phi1, 0, 'g', 17).arg(s.phi2, 0, 'g', 17).arg(s.chi13, 0, 'g', 17).arg(s.chi23, 0, 'g', 17)
        .arg(s.chi12, 0, 'g', 17).arg(s.A1, 0, 'g', 17).arg(s.B1, 0, 'g', 17).arg(s.C1, 0, 'g', 17)
        .arg(s.A2, 0, 'g', 17).arg(s.B2, 0, 'g', 17).arg(s.C2, 0, 'g', 17).arg(s.M1, 0, 'g', 17)
        .arg(s.M2, 0, 'g', 17).arg(s.rho1, 0, 'g', 17).arg(s.rho2, 0, 'g', 17);
}

int Count(const std::vector<SearchPoint>& trace, int stage)
{
    return static_cast<int>(std::count_if(trace.begin(), trace.end(), [&](const SearchPoint& p) { return p.stage == stage; }));
}

/// What is wrong with how one search ended; empty when nothing is.
QString JudgeEnd(const BubbleState& s, const std::vector<SearchPoint>& trace, const suite::CalcError* error)
{
    if (static_cast<int>(trace.size()) > MostEvaluations())
        return QString("%1 evaluations, more than the bounds allow").arg(trace.size());

    // The walk starts at 80 °C and keeps one direction in steps of 10 °C.
    const int walk = Count(trace, 1);
    for (int i = 0; i < walk; ++i) {
        const double expected = i == 0 ? 80.0 : trace[i - 1].T + (trace[1].T - trace[0].T);
        if (trace[i].stage != 1 || trace[i].T != expected || (i > 0 && std::fabs(trace[1].T - trace[0].T) != 10.0))
            return QString("walk point %1 at %2 °C").arg(i).arg(trace[i].T, 0, 'g', 17);
    }

    if (!error) {
        if (trace.empty() || trace.back().stage != 2 || trace.back().T != s.T) return "converged off the last point";
        const double deviation = std::fabs((s.p1 + s.p2 - boilmix::kTargetPressure) / boilmix::kTargetPressure);
        if (!(deviation < 1e-4)) return QString("converged %1 away from 760 mmHg").arg(deviation);
        return {};
    }

    const QString message = QString::fromUtf8(error->what());
    switch (error->kind()) {
    case suite::ErrorKind::NoSolution:
        if (message == boilmix::kPressureNeverReaches760) return Count(trace, 2) == 0 ? QString() : "refined, then reported no crossing";
        if (message == boilmix::kSearchDidNotConverge)
            return Count(trace, 2) == boilmix::kMaxFalsePositionSteps ? QString() : "gave up before the step bound";
        return "no bubble temperature with the message " + message;
    case suite::ErrorKind::DivideByZero: return message == "0 による浮動小数点数除算" ? QString() : message;
    case suite::ErrorKind::Overflow: return message == "浮動小数点数のオーバーフロー" ? QString() : message;
    case suite::ErrorKind::InvalidOperation: return message == "不正な浮動小数点数演算命令" ? QString() : message;
    default: return "ended with the unexpected error " + message;
    }
}

}  // namespace

class TestBoilmixSearchProperty : public QObject {
    Q_OBJECT

private slots:
    void everySearchEnds();
};

void TestBoilmixSearchProperty::everySearchEnds()
{
    const std::uint64_t seed = Seed();
    qInfo("seed %llu", static_cast<unsigned long long>(seed));
    ParameterSets sets(seed);
    HangWatch watch(seed);

    int mostEvaluations = 0;
    int converged = 0, noCrossing = 0, stalled = 0, faults = 0;
    std::vector<SearchPoint> trace;
    for (int i = 0; i < kCases; ++i) {
        BubbleState s = sets.Next();
        const BubbleState inputs = s;
        trace.clear();
        watch.Starting(i);
        QString problem;
        try {
            // As the window does: the polymer fraction first, then the search.
            s.phi3 = boilmix::PolymerFraction(s.phi1, s.phi2);
            boilmix::SolveBubbleTemperature(s, &trace);
            problem = JudgeEnd(s, trace, nullptr);
            ++converged;
        } catch (const suite::CalcError& error) {
            problem = JudgeEnd(s, trace, &error);
            if (error.kind() != suite::ErrorKind::NoSolution)
                ++faults;
            else if (QString::fromUtf8(error.what()) == boilmix::kPressureNeverReaches760)
                ++noCrossing;
            else
                ++stalled;
        } catch (const std::exception& error) {
            problem = QString("threw ") + error.what();
        }
        mostEvaluations = std::max(mostEvaluations, static_cast<int>(trace.size()));
        if (!problem.isEmpty())
            QFAIL(qPrintable(QString("seed %1, case %2: %3; %4").arg(seed).arg(i).arg(problem, Describe(inputs))));
    }
    qInfo("%d searches: %d converged, %d never reached 760 mmHg, %d stalled, %d floating-point faults", kCases,
          converged, noCrossing, stalled, faults);
    qInfo("largest number of pressure evaluations in one search: %d", mostEvaluations);
}

QTEST_APPLESS_MAIN(TestBoilmixSearchProperty)
#include "test_boilmix_search_property.moc"
