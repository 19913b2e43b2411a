#include "student_t.h"

#include <cmath>
#include <limits>

namespace suite::fit {

namespace {

/// The continued fraction of I_x(a, b), by the modified Lentz method: W. H.
/// Press et al., Numerical Recipes, 3rd ed. (2007), §6.4, "betacf"; the
/// fraction itself is Abramowitz & Stegun 26.5.8. It converges fast for
/// x < (a + 1)/(a + b + 2).
double BetaContinuedFraction(double a, double b, double x)
{
    constexpr int kMaxTerms = 10000;
    constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
    constexpr double kTiny = std::numeric_limits<double>::min() / kEpsilon;
    const double qab = a + b, qap = a + 1.0, qam = a - 1.0;
    double c = 1.0;
    double d = 1.0 - qab * x / qap;
    if (std::fabs(d) < kTiny) d = kTiny;
    d = 1.0 / d;
    double h = d;
    for (int m = 1; m <= kMaxTerms; ++m) {
        const int m2 = 2 * m;
        // The even step d_{2m}, then the odd step d_{2m+1}.
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1.0 / d;
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1.0 / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1.0) <= kEpsilon) break;
    }
    return h;
}

}  // namespace

double RegularizedIncompleteBeta(double a, double b, double x)
{
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    // x^a (1 − x)^b / (a B(a, b)), the factor before the fraction.
    const double front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) +
                                  b * std::log1p(-x));
    if (x < (a + 1.0) / (a + b + 2.0)) return front * BetaContinuedFraction(a, b, x) / a;
    // I_x(a, b) = 1 − I_{1−x}(b, a), where the fraction converges fast.
    return 1.0 - front * BetaContinuedFraction(b, a, 1.0 - x) / b;
}

double StudentTDistribution(double t, double dof)
{
    // P(|T| > |t|) = I_{ν/(ν + t²)}(ν/2, 1/2).
    const double tail = 0.5 * RegularizedIncompleteBeta(0.5 * dof, 0.5, dof / (dof + t * t));
    return t >= 0.0 ? 1.0 - tail : tail;
}

double StudentTQuantile(double p, double dof)
{
    if (!(p > 0.0 && p < 1.0) || !(dof > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    if (p == 0.5) return 0.0;
    // Solve for the upper tail q = min(p, 1 − p) by bisection on a bracket
    // that doubles until it holds the root, then take the sign.
    const double q = p < 0.5 ? p : 1.0 - p;
    const auto upperTail = [dof](double t) { return 0.5 * RegularizedIncompleteBeta(0.5 * dof, 0.5, dof / (dof + t * t)); };
    double low = 0.0, high = 1.0;
    while (upperTail(high) > q && high < 1e300) {
        low = high;
        high *= 2.0;
    }
    for (int i = 0; i < 200 && high - low > 4.0 * std::numeric_limits<double>::epsilon() * high; ++i) {
        const double mid = 0.5 * (low + high);
        if (upperTail(mid) > q) {
            low = mid;
        } else {
            high = mid;
        }
    }
    const double t = 0.5 * (low + high);
    return p < 0.5 ? -t : t;
}

}  // namespace suite::fit
