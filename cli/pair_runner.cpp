#include "pair_runner.h"

#include <cstdio>
#include <exception>
#include <thread>

#include "exit_codes.h"

namespace cli {

namespace {

constexpr std::size_t kBatchRows = 8192;

struct BatchPart {
    std::string text;
    std::uint64_t faults = 0;
};

void WriteRows(const InputPair* pairs, std::size_t count, std::uint64_t firstIndex, const PairCalculation& calculation,
               const Table& table, const NumberStyle& style, BatchPart& part)
{
    part.text.clear();
    part.faults = 0;
    for (std::size_t i = 0; i < count; ++i) {
        RowWriter row(table, style, part.text, firstIndex + i);
        if (!calculation.WriteRow(pairs[i], row)) ++part.faults;
    }
}

}  // namespace

int RunPairs(PairSource& source, const PairCalculation& calculation, TableFormat format, const NumberStyle& style,
             OutputSink& sink)
{
    const Table table(format, calculation.Columns());
    source.KeepTexts(style.kind == NumberStyle::Kind::Window);
    sink.Write(table.Begin());
    const bool twoThreads = std::thread::hardware_concurrency() > 1;

    std::vector<InputPair> batch;  // grows to kBatchRows as rows come
    batch.reserve(kBatchRows);
    BatchPart parts[2];
    std::uint64_t rows = 0;
    std::uint64_t faults = 0;
    std::exception_ptr inputError;
    while (!inputError) {
        std::size_t filled = 0;
        try {
            while (filled < kBatchRows) {
                if (filled == batch.size()) batch.emplace_back();
                if (!source.Next(batch[filled])) break;
                ++filled;
            }
        } catch (const InputError&) {
            inputError = std::current_exception();
        }
        if (filled == 0) break;
        // The second half is computed beside the first; each half writes
        // its own text, and the halves go out in order.
        const std::size_t half = twoThreads && filled >= 64 ? filled / 2 : filled;
        std::thread helper;
        if (half < filled)
            helper = std::thread(WriteRows, batch.data() + half, filled - half, rows + half, std::cref(calculation),
                                 std::cref(table), std::cref(style), std::ref(parts[1]));
        WriteRows(batch.data(), half, rows, calculation, table, style, parts[0]);
        if (helper.joinable()) helper.join();
        sink.Write(parts[0].text);
        faults += parts[0].faults;
        if (half < filled) {
            sink.Write(parts[1].text);
            faults += parts[1].faults;
        }
        rows += filled;
        if (filled < kBatchRows) break;
    }
    if (inputError) std::rethrow_exception(inputError);
    sink.Write(table.End(rows));
    sink.Finish();
    if (faults == 0) return kExitComputed;
    std::fprintf(stderr, "solventsuite: %llu of %llu rows have no result\n", static_cast<unsigned long long>(faults),
                 static_cast<unsigned long long>(rows));
    return kExitRowFaults;
}

}  // namespace cli
