#pragma once

#include <array>
#include <cmath>

// A value with its partial derivatives in N variables, carried through the
// arithmetic (forward-mode differentiation): the derivatives are those of
// the formulas, exact to rounding, not differences.

namespace filmdry {

template <int N>
struct Dual {
    double v = 0;
    std::array<double, N> d{};

    Dual() = default;
    Dual(double value) : v(value) {}  // NOLINT: a constant, with no slopes
    /// Variable `index` at `value`.
    static Dual Variable(double value, int index)
    {
        Dual x(value);
        x.d[static_cast<std::size_t>(index)] = 1.0;
        return x;
    }
};

template <int N>
Dual<N> operator+(Dual<N> a, const Dual<N>& b)
{
    a.v += b.v;
    for (int k = 0; k < N; ++k) a.d[k] += b.d[k];
    return a;
}

template <int N>
Dual<N> operator-(Dual<N> a, const Dual<N>& b)
{
    a.v -= b.v;
    for (int k = 0; k < N; ++k) a.d[k] -= b.d[k];
    return a;
}

template <int N>
Dual<N> operator-(Dual<N> a)
{
    a.v = -a.v;
    for (double& x : a.d) x = -x;
    return a;
}

template <int N>
Dual<N> operator*(const Dual<N>& a, const Dual<N>& b)
{
    Dual<N> p(a.v * b.v);
    for (int k = 0; k < N; ++k) p.d[k] = a.d[k] * b.v + a.v * b.d[k];
    return p;
}

template <int N>
Dual<N> operator/(const Dual<N>& a, const Dual<N>& b)
{
    Dual<N> q(a.v / b.v);
    for (int k = 0; k < N; ++k) q.d[k] = (a.d[k] - q.v * b.d[k]) / b.v;
    return q;
}

template <int N> Dual<N> operator+(Dual<N> a, double b) { return a + Dual<N>(b); }
template <int N> Dual<N> operator+(double a, const Dual<N>& b) { return Dual<N>(a) + b; }
template <int N> Dual<N> operator-(Dual<N> a, double b) { return a - Dual<N>(b); }
template <int N> Dual<N> operator-(double a, const Dual<N>& b) { return Dual<N>(a) - b; }
template <int N> Dual<N> operator*(const Dual<N>& a, double b) { return a * Dual<N>(b); }
template <int N> Dual<N> operator*(double a, const Dual<N>& b) { return Dual<N>(a) * b; }
template <int N> Dual<N> operator/(const Dual<N>& a, double b) { return a / Dual<N>(b); }
template <int N> Dual<N> operator/(double a, const Dual<N>& b) { return Dual<N>(a) / b; }

template <int N>
Dual<N> exp(const Dual<N>& a)
{
    Dual<N> e(std::exp(a.v));
    for (int k = 0; k < N; ++k) e.d[k] = e.v * a.d[k];
    return e;
}

/// The value of a plain number or of a Dual.
inline double Value(double x) { return x; }
template <int N>
double Value(const Dual<N>& x)
{
    return x.v;
}

}  // namespace filmdry
