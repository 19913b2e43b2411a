#include "fit_runner.h"

#include <QThread>

namespace freevol {

FitRunner::FitRunner(QObject* parent) : QObject(parent) {}

FitRunner::~FitRunner()
{
    if (!thread_) return;
    thread_->disconnect(this);
    thread_->wait();
}

void FitRunner::Start(const FreeVolumeParams& start, const FitData& data, const std::vector<std::string>& keys)
{
    Q_ASSERT(!thread_);
    // The thread owns its copies and writes only the outcome, which the
    // window's thread reads once the thread has finished.
    auto outcome = std::make_shared<FitOutcome>();
    outcome->data = data;
    thread_ = QThread::create([outcome, start, keys] {
        try {
            outcome->fit = FitDiffusion(start, outcome->data, keys);
        } catch (const std::exception& e) {
            outcome->error = e.what();
        }
    });
    thread_->setParent(this);
    connect(thread_, &QThread::finished, this, [this, outcome] {
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
        outcome_ = outcome;
        emit Finished();
    });
    thread_->start();
}

}  // namespace freevol
