#pragma once

#include <QObject>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diffusion_fit.h"

class QThread;

namespace freevol {

/// What a fit came to: the fit, or why there is none (English).
struct FitOutcome {
    FitData data;
    std::optional<DiffusionFit> fit;
    std::string error;
};

/// Runs one fit at a time on a thread of its own, so that the dialog
/// answers keys while it runs.
class FitRunner : public QObject {
    Q_OBJECT

public:
    explicit FitRunner(QObject* parent = nullptr);
    /// Waits for a fit still going; no Finished follows.
    ~FitRunner() override;

    bool IsRunning() const { return thread_ != nullptr; }

    /// Starts a fit of `keys` to `data` from `start`.
    void Start(const FreeVolumeParams& start, const FitData& data, const std::vector<std::string>& keys);

    /// The last fit's outcome, once Finished came.
    const FitOutcome& Outcome() const { return *outcome_; }

signals:
    /// The fit is over, on the window's thread.
    void Finished();

private:
    QThread* thread_ = nullptr;
    std::shared_ptr<FitOutcome> outcome_ = std::make_shared<FitOutcome>();
};

}  // namespace freevol
