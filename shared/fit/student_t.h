#pragma once

// The Student t distribution, for the intervals of a fit: its distribution
// function through the regularized incomplete beta function, and its quantile.

namespace suite::fit {

/// I_x(a, b), the regularized incomplete beta function, for a, b > 0 and
/// 0 ≤ x ≤ 1 [-].
double RegularizedIncompleteBeta(double a, double b, double x);

/// P(T ≤ t) for T of Student's t distribution with `dof` > 0 degrees of
/// freedom [-].
double StudentTDistribution(double t, double dof);

/// The t with P(T ≤ t) = p, for 0 < p < 1 and `dof` > 0.
double StudentTQuantile(double p, double dof);

}  // namespace suite::fit
