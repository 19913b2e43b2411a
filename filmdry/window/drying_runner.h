#pragma once

#include <QObject>
#include <atomic>
#include <memory>

#include "drying_plot.h"
#include "drying_run.h"

class QThread;

namespace filmdry {

/// Runs one drying at a time on a thread of its own, so that the window
/// answers keys while CVODE integrates. The window's thread reads the time
/// reached whenever it likes; Cancel stops the run at its next step.
class DryingRunner : public QObject {
    Q_OBJECT

public:
    explicit DryingRunner(QObject* parent = nullptr);
    /// Abandons a run still going.
    ~DryingRunner() override;

    bool IsRunning() const { return thread_ != nullptr; }

    /// Starts a run of `params` (already checked) reporting at `times`.
    void Start(const DryingParams& params, const PlotTimes& times);

    /// Asks the run to stop; Finished follows with the run Cancelled.
    void Cancel() { cancel_ = true; }

    /// Stops a run still going at its next step and waits for its thread;
    /// no Finished follows, even one the thread's end has already queued.
    void Abandon();

    /// The simulated time the run has reached [s].
    double Reached() const { return reached_; }

signals:
    /// The run is over, completed, failed or cancelled, on the window's
    /// thread. A run that threw comes back Failed with the error's text.
    void Finished(const filmdry::DryingParams& params, const filmdry::DryingResult& result);

private:
    void Collect();

    QThread* thread_ = nullptr;  ///< a child, so a test can wait for it without running the event loop
    unsigned run_ = 0;           ///< counts the runs started: a queued end of an abandoned one is not this run's
    std::atomic<bool> cancel_ = false;
    std::atomic<double> reached_ = 0.0;
    DryingParams params_;
    std::shared_ptr<DryingResult> result_;
};

}  // namespace filmdry
