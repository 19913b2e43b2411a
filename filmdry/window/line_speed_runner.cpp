#include "line_speed_runner.h"

#include <QThread>

#include "calc_error.h"

namespace filmdry {

LineSpeedRunner::LineSpeedRunner(QObject* parent) : QObject(parent) {}

LineSpeedRunner::~LineSpeedRunner() { Abandon(); }

void LineSpeedRunner::Abandon()
{
    if (!thread_) return;
    cancel_ = true;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    outcome_.reset();
}

void LineSpeedRunner::Start(const DryingParams& params, double min, double max)
{
    Q_ASSERT(!thread_);
    cancel_ = false;
    done_ = 0;
    planned_ = 0;
    params_ = params;
    outcome_ = std::make_shared<Outcome>();
    // The thread owns copies of what it reads; it writes only the outcome,
    // which the window's thread reads once the thread has finished.
    thread_ = QThread::create([this, params, min, max, outcome = outcome_] {
        try {
            outcome->found = FastestLineSpeed(params, min, max, {}, 0, [this](int done, int planned) {
                done_ = done;
                planned_ = planned;
                return !cancel_;
            });
            if (!outcome->found && !cancel_) outcome->error = "The search stopped without an answer.";
        } catch (const suite::CalcError& error) {
            outcome->error = QString::fromStdString(error.message());
        } catch (const std::exception& error) {
            outcome->error = QString::fromUtf8(error.what());
        }
    });
    thread_->setParent(this);
    // Queued to this thread; deleting the sender does not take it back.
    connect(thread_, &QThread::finished, this, [this, search = ++search_] {
        if (search == search_ && thread_) Collect();
    });
    thread_->start();
}

void LineSpeedRunner::Collect()
{
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    const std::shared_ptr<Outcome> outcome = std::move(outcome_);
    emit Finished(params_, outcome->found, outcome->error);
}

}  // namespace filmdry
