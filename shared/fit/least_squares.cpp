/*
 * Fits a model's parameters to data by weighted least squares with Eigen's Levenberg–Marquardt,
 * and derives their uncertainties. Fit turns the start values into scaled parameters (logarithms
 * or multiples of a unit), minimises in those, and converts back with ToValue at the end.
 * WeightedResiduals stands between the caller's functions and Eigen, and divides by the standard
 * errors where they are given. AddStatistics runs last, as it needs the estimates, the residual
 * variance and the t quantile already in the result. BandHalfWidth later uses the covariance kept
 * in scaled parameters.
 */
#include "least_squares.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <Eigen/Dense>
#include <unsupported/Eigen/LevenbergMarquardt>

#include "student_t.h"

namespace suite::fit {

namespace {

/// A trial point where the model has no value gets residuals this large, so
/// Levenberg–Marquardt shrinks its step.
constexpr double kNoValueResidual = 1e100;
/// JᵀWJ, scaled to unit diagonal, is taken as singular below this ratio of
/// its smallest eigenvalue to its largest.
constexpr double kSingularRatio = 1e-12;

/// The weighted residuals r/σ and their Jacobian, as Eigen's minimiser asks.
class WeightedResiduals : public Eigen::DenseFunctor<double> {
public:
    // The base class takes the number of parameters first, then the number of points. The problem
    // is held by reference and must outlive this object.
    explicit WeightedResiduals(const Problem& problem)
        : Eigen::DenseFunctor<double>(static_cast<int>(problem.forms.size()), static_cast<int>(problem.points)),
          problem_(problem), jacobian_(problem.points, problem.forms.size())
    {
    }

    /// The residuals at x; false where the model has none (or not finite).
    bool Evaluate(const Eigen::VectorXd& x, Eigen::VectorXd& r) const
    {
        // The problem's function writes straight into r's storage through a span, so r needs its
        // full size before the call.
        r.resize(values());
        if (!problem_.residuals({x.data(), static_cast<std::size_t>(x.size())}, {r.data(), static_cast<std::size_t>(r.size())}))
            return false;
        if (!r.allFinite()) return false;
        if (!problem_.sigma.empty())
            for (Eigen::Index i = 0; i < r.size(); ++i) r[i] /= problem_.sigma[static_cast<std::size_t>(i)];
        return true;
    }

    /// J of the weighted residuals at x; false where it has no value.
    bool EvaluateJacobian(const Eigen::VectorXd& x, Eigen::MatrixXd& J)
    {
        const std::span<const double> theta(x.data(), static_cast<std::size_t>(x.size()));
        // Both ways give the derivatives of the unweighted residuals by the scaled parameters.
        const bool ok = problem_.jacobian ? problem_.jacobian(theta, jacobian_)
                                          : NumericJacobian(problem_.residuals, theta, problem_.points, jacobian_);
        if (!ok) return false;
        J.resize(values(), inputs());
        for (int i = 0; i < values(); ++i) {
            // The same 1/σ as in Evaluate; without it the Jacobian would not belong to the
            // residuals being minimised.
            const double weight = problem_.sigma.empty() ? 1.0 : 1.0 / problem_.sigma[static_cast<std::size_t>(i)];
            for (int j = 0; j < inputs(); ++j)
                J(i, j) = jacobian_(static_cast<std::size_t>(i), static_cast<std::size_t>(j)) * weight;
        }
        return J.allFinite();
    }

    int operator()(const Eigen::VectorXd& x, Eigen::VectorXd& r) const
    {
        // Success is reported even here, because a negative return would end the minimisation
        // instead of rejecting the step. The square, 1e200, is still finite in a double.
        if (!Evaluate(x, r)) r.setConstant(values(), kNoValueResidual);
        return 0;
    }

    // A negative return makes Eigen stop with a status that Converged does not accept, so Fit
    // reports NotConverged.
    int df(const Eigen::VectorXd& x, Eigen::MatrixXd& J) { return EvaluateJacobian(x, J) ? 0 : -1; }

private:
    const Problem& problem_;
    DenseMatrix jacobian_;
};

// A badly posed problem throws, whereas a start without a value or a failed minimisation is
// reported in the result's status. As many points as parameters is allowed, but leaves no degrees
// of freedom.
void CheckProblem(const Problem& p)
{
    const std::size_t n = p.forms.size();
    if (n == 0 || p.start.size() != n) throw std::invalid_argument("a fit needs a start for each of its parameters");
    if (p.points < n) throw std::invalid_argument("a fit needs at least as many points as parameters");
    if (!p.sigma.empty() && p.sigma.size() != p.points)
        throw std::invalid_argument("a fit's standard errors must be one per point");
    if (!p.residuals) throw std::invalid_argument("a fit needs its residuals");
}

bool Converged(Eigen::LevenbergMarquardtSpace::Status status)
{
    using namespace Eigen::LevenbergMarquardtSpace;
    switch (status) {
    case RelativeReductionTooSmall:
    case RelativeErrorTooSmall:
    case RelativeErrorAndReductionTooSmall:
    case CosinusTooSmall:
    // No further reduction is possible within the tolerances: the minimum
    // as far as double precision can see it.
    case FtolTooSmall:
    case XtolTooSmall:
    case GtolTooSmall:
        return true;
    // Running out of function evaluations or a stop asked for by the functor ends up here.
    default:
        return false;
    }
}

/// The pair whose columns of J are the closest to parallel, by the
/// off-diagonal of JᵀWJ scaled to unit diagonal.
std::pair<std::size_t, std::size_t> MostParallelPair(const Eigen::MatrixXd& unitA)
{
    std::pair<std::size_t, std::size_t> pair{0, 1};
    double largest = -1;
    for (Eigen::Index i = 0; i < unitA.rows(); ++i)
        for (Eigen::Index j = i + 1; j < unitA.cols(); ++j)
            if (std::fabs(unitA(i, j)) > largest) {
                largest = std::fabs(unitA(i, j));
                pair = {static_cast<std::size_t>(i), static_cast<std::size_t>(j)};
            }
    return pair;
}

/// The covariance, the correlation, the standard errors, the intervals and
/// the confounded pairs, from the weighted Jacobian at the minimum.
void AddStatistics(const Problem& problem, const Eigen::MatrixXd& J, FitResult& fit)
{
    const std::size_t p = problem.forms.size();
    // The weights are already in J, once in each factor, so no separate W appears.
    const Eigen::MatrixXd A = J.transpose() * J;  // JᵀWJ
    const Eigen::VectorXd diagonal = A.diagonal();
    // Written as a negated comparison so that NaN counts as singular too. A zero on the diagonal
    // is a parameter that does not move the residuals, and it would be divided by below.
    fit.singular = !(diagonal.minCoeff() > 0.0) || !A.allFinite();
    Eigen::MatrixXd unitA = Eigen::MatrixXd::Zero(A.rows(), A.cols());
    if (!fit.singular) {
        const Eigen::VectorXd scale = diagonal.cwiseSqrt().cwiseInverse();
        // Divides element (i, j) by the root of the two diagonal elements, which takes the
        // parameters' scales out of the test. For A = [4 3; 3 9] the off-diagonal becomes 3 / (2 ·
        // 3) = 0.5 and the eigenvalues 0.5 and 1.5, a ratio of 1/3 and so not singular.
        unitA = scale.asDiagonal() * A * scale.asDiagonal();
        const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(unitA, Eigen::EigenvaluesOnly);
        const Eigen::VectorXd lambda = eigen.eigenvalues();  // ascending
        fit.singular = !(lambda[0] > kSingularRatio * lambda[lambda.size() - 1]);
    }
    if (fit.singular) {
        // The covariance and correlation stay empty and no estimate gets an error; the pair is
        // left to tell which parameters to look at.
        if (p > 1) fit.confounded.push_back(MostParallelPair(unitA));
        return;
    }
    // Inverted in its unit-diagonal form, the better conditioned one.
    const Eigen::VectorXd scale = diagonal.cwiseSqrt().cwiseInverse();
    const Eigen::MatrixXd unitInverse = unitA.ldlt().solve(Eigen::MatrixXd::Identity(A.rows(), A.cols()));
    // Given standard errors are taken at face value; without them the scatter of the residuals
    // sets the scale.
    const double factor = fit.sigmaGiven ? 1.0 : fit.residualVariance;
    // Scaling by the same factors again undoes the unit diagonal. In the example above the first
    // element is 1.333 / 4 = 0.333, as from inverting A directly.
    const Eigen::MatrixXd covariance = factor * (scale.asDiagonal() * unitInverse * scale.asDiagonal());
    // As many points as parameters, σ unknown: no scatter to measure.
    if (!covariance.allFinite()) return;
    fit.scaledCovariance = DenseMatrix(p, p);
    fit.covariance = DenseMatrix(p, p);
    fit.correlation = DenseMatrix(p, p);
    for (std::size_t i = 0; i < p; ++i)
        for (std::size_t j = 0; j < p; ++j) {
            fit.scaledCovariance(i, j) = covariance(i, j);
            // Carries the covariance from scaled parameters to values by the slope of each
            // conversion at the estimate, a first-order approximation.
            fit.covariance(i, j) = ValueSlope(problem.forms[i], fit.estimates[i].scaled) * covariance(i, j) *
                                   ValueSlope(problem.forms[j], fit.estimates[j].scaled);
            fit.correlation(i, j) = covariance(i, j) / std::sqrt(covariance(i, i) * covariance(j, j));
        }
    for (std::size_t i = 0; i < p; ++i)
        for (std::size_t j = i + 1; j < p; ++j)
            if (std::fabs(fit.correlation(i, j)) > kConfoundedCorrelation) fit.confounded.push_back({i, j});
    for (std::size_t i = 0; i < p; ++i) {
        const bool confounded = std::any_of(fit.confounded.begin(), fit.confounded.end(),
                                            [i](const auto& pair) { return pair.first == i || pair.second == i; });
        // A parameter in a confounded pair keeps its estimate but gets neither a standard error
        // nor an interval.
        if (confounded) continue;
        Estimate& e = fit.estimates[i];
        const double se = std::sqrt(covariance(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(i)));
        if (!std::isfinite(se)) continue;
        e.standardError = std::fabs(ValueSlope(problem.forms[i], e.scaled)) * se;
        if (!std::isfinite(fit.t975)) continue;
        // The ends are found in the scaled parameter and then converted, so a Log parameter's
        // interval is lopsided and stays positive: scaled 0 with t975 · se = 0.2 gives 0.819 to
        // 1.221 around 1. Sorting the ends covers a negative unit.
        const double low = ToValue(problem.forms[i], e.scaled - fit.t975 * se);
        const double high = ToValue(problem.forms[i], e.scaled + fit.t975 * se);
        e.interval95 = std::array<double, 2>{std::min(low, high), std::max(low, high)};
    }
}

}  // namespace

double ToValue(const ParameterForm& form, double scaled)
{
    return form.kind == ParameterForm::Kind::Log ? std::exp(scaled) : form.unit * scaled;
}

// The inverse of ToValue. A value of zero or below has no finite logarithm, which Fit catches
// before it minimises.
double ToScaled(const ParameterForm& form, double value)
{
    return form.kind == ParameterForm::Kind::Log ? std::log(value) : value / form.unit;
}

// The derivative of ToValue by the scaled parameter; the two must change together.
double ValueSlope(const ParameterForm& form, double scaled)
{
    return form.kind == ParameterForm::Kind::Log ? std::exp(scaled) : form.unit;
}

bool NumericJacobian(const ResidualFunction& function, std::span<const double> scaled, std::size_t outputs,
                     DenseMatrix& jacobian)
{
    // The step that balances truncation and rounding for central differences.
    static const double kStep = std::cbrt(std::numeric_limits<double>::epsilon());
    jacobian = DenseMatrix(outputs, scaled.size());
    std::vector<double> x(scaled.begin(), scaled.end());
    std::vector<double> plus(outputs), minus(outputs);
    for (std::size_t j = 0; j < scaled.size(); ++j) {
        // The step is about 6.1e-6 up to |x| = 1 and grows in proportion beyond, so it does not
        // vanish in the rounding of a large parameter: at x = 100 it is about 6.1e-4.
        const double h = kStep * std::max(1.0, std::fabs(scaled[j]));
        x[j] = scaled[j] + h;
        const bool hasPlus = function(x, plus);
        x[j] = scaled[j] - h;
        const bool hasMinus = function(x, minus);
        // Put back before the next column, so that a single parameter is off its place at a time.
        x[j] = scaled[j];
        if (!hasPlus && !hasMinus) return false;
        // At the edge of the model's domain one side may have no value. A one-sided difference
        // from the centre then stands in, less accurate but enough to go on.
        if (!hasPlus || !hasMinus) {
            std::vector<double> centre(outputs);
            if (!function(x, centre)) return false;
            for (std::size_t i = 0; i < outputs; ++i)
                jacobian(i, j) = hasPlus ? (plus[i] - centre[i]) / h : (centre[i] - minus[i]) / h;
            continue;
        }
        for (std::size_t i = 0; i < outputs; ++i) jacobian(i, j) = (plus[i] - minus[i]) / (2.0 * h);
    }
    return true;
}

FitResult Fit(const Problem& problem)
{
    CheckProblem(problem);
    const std::size_t p = problem.forms.size();
    FitResult fit;
    fit.sigmaGiven = !problem.sigma.empty();
    Eigen::VectorXd x(static_cast<Eigen::Index>(p));
    for (std::size_t j = 0; j < p; ++j) x[static_cast<Eigen::Index>(j)] = ToScaled(problem.forms[j], problem.start[j]);

    WeightedResiduals functor(problem);
    Eigen::VectorXd r;
    // A Log parameter started at 0 or below shows up here as an infinity or NaN, before the
    // minimiser sees it.
    if (!x.allFinite() || !functor.Evaluate(x, r)) {
        fit.status = FitResult::Status::StartInfeasible;
        return fit;
    }
    Eigen::LevenbergMarquardt<WeightedResiduals> lm(functor);
    lm.setXtol(1e-12);
    lm.setFtol(1e-14);
    lm.setMaxfev(2000);
    // The steps counted here: each is one Jacobian and the trials it takes.
    Eigen::LevenbergMarquardtSpace::Status status = lm.minimizeInit(x);
    // The limit on function evaluations set above keeps this loop finite.
    while (status == Eigen::LevenbergMarquardtSpace::NotStarted || status == Eigen::LevenbergMarquardtSpace::Running) {
        status = lm.minimizeOneStep(x);
        ++fit.iterations;
    }
    Eigen::MatrixXd J;
    // Evaluates again at the final x, as the last trial need not be the accepted point. The
    // statistics below use this r and J.
    if (!Converged(status) || !functor.Evaluate(x, r) || !functor.EvaluateJacobian(x, J)) {
        fit.status = FitResult::Status::NotConverged;
        return fit;
    }
    fit.status = FitResult::Status::Converged;

    fit.estimates.resize(p);
    for (std::size_t j = 0; j < p; ++j) {
        fit.estimates[j].scaled = x[static_cast<Eigen::Index>(j)];
        fit.estimates[j].value = ToValue(problem.forms[j], fit.estimates[j].scaled);
    }
    fit.residuals.resize(problem.points);
    double sumSquares = 0, largest = 0;
    for (std::size_t i = 0; i < problem.points; ++i) {
        const double weighted = r[static_cast<Eigen::Index>(i)];
        // Takes the weight off again, so the RMS and the largest residual are in the residuals'
        // own units: 0.3 with σ = 0.1 is 3 in r and 0.3 here.
        fit.residuals[i] = fit.sigmaGiven ? weighted * problem.sigma[i] : weighted;
        sumSquares += fit.residuals[i] * fit.residuals[i];
        largest = std::max(largest, std::fabs(fit.residuals[i]));
    }
    fit.rms = std::sqrt(sumSquares / static_cast<double>(problem.points));
    fit.largestResidual = largest;
    fit.degreesOfFreedom = problem.points - p;
    // Uses the weighted r, unlike the RMS, and divides by points minus parameters: 10 points and 3
    // parameters leave 7. With none left it is NaN, which AddStatistics turns into no covariance
    // when σ is unknown.
    fit.residualVariance = fit.degreesOfFreedom > 0 ? r.squaredNorm() / static_cast<double>(fit.degreesOfFreedom)
                                                    : std::numeric_limits<double>::quiet_NaN();
    fit.t975 = fit.degreesOfFreedom > 0 ? StudentTQuantile(0.975, static_cast<double>(fit.degreesOfFreedom))
                                        : std::numeric_limits<double>::quiet_NaN();
    AddStatistics(problem, J, fit);
    return fit;
}

// `gradient` must be the derivatives of the predicted quantity by the scaled parameters, in the
// order of the fit's parameters. Without a covariance the result is NaN.
double BandHalfWidth(const FitResult& fit, std::span<const double> gradient, bool newMeasurement, double sigma)
{
    const DenseMatrix& C = fit.scaledCovariance;
    if (C.empty() || gradient.size() != C.rows) return std::numeric_limits<double>::quiet_NaN();
    double variance = 0;
    for (std::size_t i = 0; i < C.rows; ++i)
        for (std::size_t j = 0; j < C.cols; ++j) variance += gradient[i] * C(i, j) * gradient[j];
    // The band for a new measurement adds its own scatter to that of the fitted curve. With C =
    // 0.04, a gradient of 2 and σ = 0.3 the variance is 0.16 + 0.09 = 0.25, so the half width is
    // 0.5 · t975. `sigma` is ignored when the fit had no standard errors.
    if (newMeasurement) variance += fit.sigmaGiven ? sigma * sigma : fit.residualVariance;
    return fit.t975 * std::sqrt(variance);
}

}  // namespace suite::fit
