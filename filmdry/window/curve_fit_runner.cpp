#include "curve_fit_runner.h"

#include <QThread>

namespace filmdry {

CurveFitRunner::CurveFitRunner(QObject* parent) : QObject(parent) {}

CurveFitRunner::~CurveFitRunner()
{
    if (!thread_) return;
    thread_->disconnect(this);
    stop_->store(true);
    thread_->wait();
}

void CurveFitRunner::Start(const DryingParams& start, const DryingCurve& curve, const std::vector<std::string>& keys)
{
    Q_ASSERT(!thread_);
    // The thread owns its copies and writes only the outcome, which the
    // window's thread reads once the thread has finished.
    auto outcome = std::make_shared<CurveFitOutcome>();
    outcome->curve = curve;
    stop_ = std::make_shared<std::atomic<bool>>(false);
    thread_ = QThread::create([outcome, start, keys, stop = stop_] {
        try {
            outcome->fit = FitDryingCurve(start, outcome->curve, keys, [&stop] { return !stop->load(); });
            outcome->plot = MakeCurveFitPlot(*outcome->fit, outcome->curve, true);
        } catch (const CurveFitCancelled&) {
            outcome->cancelled = true;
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

void CurveFitRunner::Cancel()
{
    if (thread_) stop_->store(true);
}

}  // namespace filmdry
