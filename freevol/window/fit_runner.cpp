#include "fit_runner.h"

namespace freevol {

void FitRunner::Start(const FreeVolumeParams& start, const FitData& data, const std::vector<std::string>& keys)
{
    auto outcome = std::make_shared<FitOutcome>();
    outcome->data = data;
    // freevol's dialog has no Cancel, so its fit never asks whether to go on.
    StartFit(std::move(outcome), [start, keys](FitOutcome& out, const KeepGoing&) {
        try {
            out.fit = FitDiffusion(start, out.data, keys);
        } catch (const std::exception& e) {
            out.error = e.what();
        }
    });
}

}  // namespace freevol
