// The signals that stop solventsuite filmdry's runs.
#include <atomic>
#include <cmath>
#include <csignal>

#include "exit_codes.h"
#include "filmdry_command.h"
#include "number_text.h"

namespace cli {

namespace {

/// The signal that stops the runs, SIGINT (Ctrl+C) or SIGTERM; 0 until one
/// comes. The runs stop at their next step; their output is not made whole.
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler stores into a lock-free atomic only");

extern "C" void Stop(int signal) { stopSignal.store(signal, std::memory_order_relaxed); }

}  // namespace

bool KeepGoing(double) { return stopSignal.load(std::memory_order_relaxed) == 0; }

int StopSignal() { return stopSignal.load(); }

void StopAtSignals()
{
    struct sigaction action {};
    action.sa_handler = Stop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

std::string Interrupted()
{
    return std::string("interrupted by ") + (stopSignal.load() == SIGTERM ? "SIGTERM" : "SIGINT");
}

void RefuseCancelled(const filmdry::DryingResult& result, double tEnd)
{
    if (result.status != filmdry::RunStatus::Cancelled) return;
    const std::string reached = suite::ShortestText(std::round(result.reached * 10.0) / 10.0);
    throw InterruptedError(stopSignal.load(),
                           Interrupted() + " at t = " + reached + " s of " + suite::ShortestText(tEnd) + " s");
}

}  // namespace cli
