#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// Weighted nonlinear least squares with the uncertainty of its answer: a
// model given as residuals of its scaled parameters is minimised by Eigen's
// Levenberg–Marquardt; the covariance, the delta-method standard errors, the
// t(n − p) intervals, the correlation and the pairs that the data cannot
// tell apart come with the values. Plain C++; Eigen stays in the .cpp.

namespace suite::fit {

/// A dense matrix, row after row.
struct DenseMatrix {
    std::size_t rows = 0, cols = 0;
    std::vector<double> values;

    DenseMatrix() = default;
    DenseMatrix(std::size_t r, std::size_t c, double fill = 0.0) : rows(r), cols(c), values(r * c, fill) {}
    double& operator()(std::size_t r, std::size_t c) { return values[r * cols + c]; }
    double operator()(std::size_t r, std::size_t c) const { return values[r * cols + c]; }
    bool empty() const { return values.empty(); }
};

/// How a parameter is moved by the minimiser: its value is unit·θ (Linear)
/// or e^θ (Log, which keeps it above 0), θ the scaled parameter.
struct ParameterForm {
    enum class Kind { Linear, Log } kind = Kind::Linear;
    double unit = 1.0;  ///< Linear: the value at θ = 1, so that θ is near 1 [the value's unit]
};

double ToValue(const ParameterForm& form, double scaled);
double ToScaled(const ParameterForm& form, double value);
/// dvalue/dθ at θ = `scaled`.
double ValueSlope(const ParameterForm& form, double scaled);

/// Fills `residuals` (one per point: measured − model) at the scaled
/// parameters; false where the model has no value there.
using ResidualFunction = std::function<bool(std::span<const double> scaled, std::span<double> residuals)>;
/// Fills `jacobian` (points × parameters) with ∂residual/∂θ; false where
/// the model has no value.
using JacobianFunction = std::function<bool(std::span<const double> scaled, DenseMatrix& jacobian)>;

struct Problem {
    std::vector<ParameterForm> forms;  ///< one per fitted parameter
    std::vector<double> start;         ///< the start, in the parameters' own units
    std::size_t points = 0;
    ResidualFunction residuals;
    JacobianFunction jacobian;  ///< empty: central differences of `residuals`
    /// Each point's standard error, in the residual's unit; empty when not
    /// known, then estimated from the scatter of the residuals.
    std::vector<double> sigma;
};

/// One fitted parameter.
struct Estimate {
    double value = 0;                           ///< in its own units
    double scaled = 0;                          ///< θ
    std::optional<double> standardError;        ///< of the value, by the delta method
    std::optional<std::array<double, 2>> interval95;  ///< θ ± t·se(θ), turned back into values, low to high
};

struct FitResult {
    enum class Status {
        Converged,
        StartInfeasible,  ///< the model has no value at the start
        NotConverged,     ///< the minimiser stopped without meeting its tolerances
    } status = Status::NotConverged;
    std::vector<Estimate> estimates;
    /// Covariance of θ: (JᵀWJ)⁻¹ with σ given, s²·(JᵀJ)⁻¹ without; empty when
    /// JᵀWJ is singular.
    DenseMatrix scaledCovariance;
    DenseMatrix covariance;          ///< of the values, by the delta method; empty when singular
    DenseMatrix correlation;         ///< of θ (and of the values); empty when singular
    std::vector<double> residuals;   ///< measured − model at the fit, not weighted
    double rms = 0;                  ///< of the residuals
    double largestResidual = 0;      ///< the largest |residual|
    double residualVariance = 0;     ///< s² = Σ (r/σ)² / (n − p); with σ unknown, σ = 1
    std::size_t degreesOfFreedom = 0;  ///< n − p
    double t975 = 0;                 ///< the 0.975 quantile of t(n − p)
    int iterations = 0;
    bool singular = false;           ///< JᵀWJ cannot be inverted
    bool sigmaGiven = false;
    /// The pairs of parameters (indices) that correlate beyond |r| = 0.99,
    /// or, when singular, the pair whose columns of J are the closest to parallel.
    std::vector<std::pair<std::size_t, std::size_t>> confounded;
};

constexpr double kConfoundedCorrelation = 0.99;

/// Fits the problem. Throws std::invalid_argument for a problem that is not
/// well formed (fewer points than parameters, sizes that disagree).
FitResult Fit(const Problem& problem);

/// Central differences of a function with `outputs` values at `scaled`
/// (one-sided where a side has no value) into `jacobian` (outputs × θ);
/// false where neither side has one.
bool NumericJacobian(const ResidualFunction& function, std::span<const double> scaled, std::size_t outputs,
                     DenseMatrix& jacobian);

/// The half width of the 95 % band at a point of a fitted curve whose
/// gradient in θ is `gradient`: t·√(gᵀCg), or, for a new measurement with
/// standard error `sigma` (s when the fit had none), t·√(gᵀCg + σ²).
/// NaN when the covariance is empty.
double BandHalfWidth(const FitResult& fit, std::span<const double> gradient, bool newMeasurement = false,
                     double sigma = 0.0);

}  // namespace suite::fit
