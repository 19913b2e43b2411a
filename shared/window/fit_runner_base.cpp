/*
 * Runs a job on its own thread and reports its end on the thread the runner lives on. Cancel and
 * the destructor only raise a stop flag, which the job sees when it next calls its KeepGoing.
 */
#include "fit_runner_base.h"

#include <QThread>

namespace suite {

FitRunnerBase::FitRunnerBase(QObject* parent) : QObject(parent) {}

FitRunnerBase::~FitRunnerBase()
{
    if (!thread_) return;
    // Comes before the wait, so that the ending thread no longer triggers publish or Finished on a
    // runner being destroyed.
    thread_->disconnect(this);
    stop_->store(true);
    thread_->wait();
}

void FitRunnerBase::StartJob(std::function<void(const KeepGoing&)> job, std::function<void()> publish)
{
    Q_ASSERT(!thread_);
    // A new flag for each job, so an earlier Cancel does not stop this one.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    thread_ = QThread::create([job = std::move(job), stop = stop_] { job([&stop] { return !stop->load(); }); });
    thread_->setParent(this);
    connect(thread_, &QThread::finished, this, [this, publish = std::move(publish)] {
        const auto publishNow = publish;  // the slot goes with the thread
        thread_->wait();
        delete thread_;
        // Cleared before Finished goes out: IsRunning is then false for its handlers, and one of
        // them may start the next fit.
        thread_ = nullptr;
        publishNow();
        emit Finished();
    });
    thread_->start();
}

void FitRunnerBase::Cancel()
{
    if (thread_) stop_->store(true);
}

}  // namespace suite
