#include "drying_runner.h"

#include <QThread>

#include "calc_error.h"

namespace filmdry {

DryingRunner::DryingRunner(QObject* parent) : QObject(parent) {}

DryingRunner::~DryingRunner() { Abandon(); }

void DryingRunner::Abandon()
{
    if (!thread_) return;
    cancel_ = true;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    result_.reset();
}

void DryingRunner::Start(const DryingParams& params, const PlotTimes& times)
{
    Q_ASSERT(!thread_);
    cancel_ = false;
    reached_ = 0.0;
    params_ = params;
    result_ = std::make_shared<DryingResult>();
    // The thread owns copies of what it reads; it writes only the result,
    // which the window's thread reads once the thread has finished.
    thread_ = QThread::create([this, params, times, result = result_] {
        try {
            *result = RunDrying(params, times.rows, times.profiles, {}, [this](double t) {
                reached_ = t;
                return !cancel_;
            });
        } catch (const suite::CalcError& error) {
            result->status = RunStatus::Failed;
            result->reached = reached_;
            result->failure = error.message();
        } catch (const std::exception& error) {
            result->status = RunStatus::Failed;
            result->reached = reached_;
            result->failure = error.what();
        }
    });
    thread_->setParent(this);
    // Queued to this thread; deleting the sender does not take it back.
    connect(thread_, &QThread::finished, this, [this, run = ++run_] {
        if (run == run_ && thread_) Collect();
    });
    thread_->start();
}

void DryingRunner::Collect()
{
    thread_->wait();
    delete thread_;
    // Cleared before the signal, so a Finished handler already sees IsRunning false.
    thread_ = nullptr;
    const std::shared_ptr<DryingResult> result = std::move(result_);
    emit Finished(params_, *result);
}

}  // namespace filmdry
