// Fuzzes a whole evaluation of transfit over fuzzed field texts: the input's
// lines are the count, then pairs of ω and D texts for rows 1-40, then Dconst
// and ωg. Every evaluation ends in exactly one way: a message, an error, or
// a named report, which is then written.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc_error.h"
#include "evaluation.h"
#include "results_file.h"

namespace {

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

    int outcomes = 0;
    transfit::EvaluationState evaluations;
    try {
        const transfit::Evaluated evaluated = transfit::EvaluateDataSet(1 + size % 2, texts, evaluations);
        outcomes += !evaluated.message.empty();
        if (!evaluated.reportName.empty()) {
            ++outcomes;
            transfit::WriteResultsFile(evaluated.result, reportName);
        }
    } catch (const suite::CalcError&) {
        ++outcomes;
    }
    if (outcomes != 1) std::abort();
    return 0;
}
