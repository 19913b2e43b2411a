#pragma once

#include <QObject>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "curve_fit.h"
#include "curve_fit_plot.h"

class QThread;

namespace filmdry {

/// What a fit came to: the fit, or why there is none (English); cancelled
/// when Cancel stopped it.
struct CurveFitOutcome {
    DryingCurve curve;
    std::optional<CurveFit> fit;
    /// The fit's plot with the band of a new measurement, made on the
    /// fit's thread too: its band is runs of the model.
    std::optional<CurveFitPlot> plot;
    std::string error;
    bool cancelled = false;
};

/// Runs one fit of a drying curve at a time on a thread of its own, so that
/// the dialog answers keys (and Cancel) while its runs go on.
class CurveFitRunner : public QObject {
    Q_OBJECT

public:
    explicit CurveFitRunner(QObject* parent = nullptr);
    /// Stops a fit still going and waits for it; no Finished follows.
    ~CurveFitRunner() override;

    bool IsRunning() const { return thread_ != nullptr; }

    /// Starts a fit of `keys` to `curve` from `start`.
    void Start(const DryingParams& start, const DryingCurve& curve, const std::vector<std::string>& keys);
    /// Asks the fit to stop at its run's next step; Finished follows, cancelled.
    void Cancel();

    /// The last fit's outcome, once Finished came.
    const CurveFitOutcome& Outcome() const { return *outcome_; }

signals:
    /// The fit is over, on the window's thread.
    void Finished();

private:
    QThread* thread_ = nullptr;
    std::shared_ptr<std::atomic<bool>> stop_;
    std::shared_ptr<CurveFitOutcome> outcome_ = std::make_shared<CurveFitOutcome>();
};

}  // namespace filmdry
