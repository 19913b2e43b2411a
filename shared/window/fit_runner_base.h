#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace suite {

/// Runs one fit at a time on a thread of its own, so that a fit dialog
/// answers keys (and Cancel) while the fit goes on.
class FitRunnerBase : public QObject {
    Q_OBJECT

public:
    /// Whether the fit should go on; a job asks it between its runs.
    using KeepGoing = std::function<bool()>;

    explicit FitRunnerBase(QObject* parent = nullptr);
    /// Stops a fit still going and waits for it; no Finished follows.
    ~FitRunnerBase() override;

    bool IsRunning() const { return thread_ != nullptr; }

    /// Asks the fit to stop at its job's next question; Finished follows.
    void Cancel();

signals:
    /// The fit is over, on the window's thread.
    void Finished();

protected:
    /// Runs `job` on the fit's thread; once it returns, runs `publish` on
    /// the window's thread and then emits Finished.
    void StartJob(std::function<void(const KeepGoing&)> job, std::function<void()> publish);

private:
    QThread* thread_ = nullptr;
    std::shared_ptr<std::atomic<bool>> stop_;
};

/// A fit runner whose job fills a `Result`; the window reads the last
/// one once Finished came.
template <class Result>
class FitOutcomeRunner : public FitRunnerBase {
public:
    using FitRunnerBase::FitRunnerBase;

    /// The last fit's outcome, once Finished came.
    const Result& Outcome() const { return *outcome_; }

protected:
    /// Starts `job` on `outcome`, which the fit's thread then owns alone:
    /// the window's thread reads it only once the thread has finished.
    void StartFit(std::shared_ptr<Result> outcome, std::function<void(Result&, const KeepGoing&)> job)
    {
        StartJob([outcome, job = std::move(job)](const KeepGoing& keepGoing) { job(*outcome, keepGoing); },
                 [this, outcome] { outcome_ = outcome; });
    }

private:
    std::shared_ptr<Result> outcome_ = std::make_shared<Result>();
};

}  // namespace suite
