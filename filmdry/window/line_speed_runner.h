#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

#include "line_speed_search.h"

class QThread;

namespace filmdry {

/// Runs the fastest line speed's search on a thread of its own (its runs on
/// every core), so that the window answers keys meanwhile. The window's
/// thread reads the runs done whenever it likes; Cancel stops the search
/// after the runs going.
class LineSpeedRunner : public QObject {
    Q_OBJECT

public:
    explicit LineSpeedRunner(QObject* parent = nullptr);
    /// Abandons a search still going.
    ~LineSpeedRunner() override;

    bool IsRunning() const { return thread_ != nullptr; }

    /// Starts the search over [min, max] m/min for `params` (with zones).
    void Start(const DryingParams& params, double min, double max);

    /// Asks the search to stop; Finished follows with nothing found and no error.
    void Cancel() { cancel_ = true; }

    /// Stops a search still going and waits for its thread; no Finished follows.
    void Abandon();

    /// The runs done and planned so far.
    int Done() const { return done_; }
    int Planned() const { return planned_; }

signals:
    /// The search is over, on the window's thread: `found` when it found a
    /// speed, else `error` says why not (empty when it was cancelled).
    void Finished(const filmdry::DryingParams& params, const std::optional<filmdry::LineSpeedSearch>& found,
                  const QString& error);

private:
    struct Outcome {
        std::optional<LineSpeedSearch> found;
        QString error;
    };
    void Collect();

    QThread* thread_ = nullptr;
    unsigned search_ = 0;  ///< counts the searches started: a queued end of an abandoned one is not this one's
    std::atomic<bool> cancel_ = false;
    std::atomic<int> done_ = 0, planned_ = 0;
    DryingParams params_;
    std::shared_ptr<Outcome> outcome_;
};

}  // namespace filmdry
