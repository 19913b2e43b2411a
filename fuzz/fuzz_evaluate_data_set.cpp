// Fuzzes a whole evaluation of transfit over fuzzed field texts: the input's
// lines are the count, then pairs of ω and D texts for rows 1-40, then Dconst
// and ωg. Every evaluation ends in exactly one way: one message, one error, or
// a written report followed by the Finish dialog; the file list is refreshed
// whenever the writing step was reached.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc_error.h"
#include "evaluation.h"

namespace {

struct CountingWindow : transfit::WindowServices {
    int messages = 0, finishes = 0, refreshes = 0;
    void ShowMessage(const std::string&) override { ++messages; }
    void ShowFinishDialog() override { ++finishes; }
    void RefreshFileList() override { ++refreshes; }
};

std::vector<std::string> Lines(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += static_cast<char>(data[i]);
        }
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Reports go to a scratch folder of their own, named in full, so that the
    // fuzzer's own folders stay where they are.
    static const std::string reportName = [] {
        char folder[] = "/tmp/fuzz-evaluation-XXXXXX";
        if (mkdtemp(folder) == nullptr) std::abort();
        return std::string(folder) + "/fuzz.txt";
    }();

    const std::vector<std::string> lines = Lines(data, size);
    auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    transfit::EvaluationTexts texts;
    texts.count = line(0);
    for (std::size_t r = 0; r < transfit::kGridRows; ++r) {
        texts.omega[r] = line(1 + 2 * r);
        texts.dValue[r] = line(2 + 2 * r);
    }
    texts.dConst = line(81);
    texts.omegaG = line(82);
    texts.fileName = reportName;

    CountingWindow window;
    bool failed = false;
    try {
        transfit::EvaluateDataSet(1 + size % 2, texts, window);
    } catch (const suite::CalcError&) {
        failed = true;
    }
    const int outcomes = window.messages + window.finishes + (failed ? 1 : 0);
    if (outcomes != 1 || window.refreshes != window.finishes) std::abort();
    return 0;
}
