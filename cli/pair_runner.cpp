#include "pair_runner.h"

#include <exception>
#include <system_error>
#include <thread>

#include "exit_codes.h"
#include "row_chunks.h"
#include "worker_threads.h"

namespace cli {

namespace {

constexpr std::size_t kBatchRows = 8192;
constexpr std::size_t kChunkRows = 512;
constexpr std::uint64_t kOneThreadRows = 32768;  ///< computed before a second thread starts

/// The text and the faults of one chunk of a batch's rows.
struct ChunkResult {
    std::string text;
    std::uint64_t faults = 0;
};

/// Rows read together; their chunks are computed by whichever thread takes
/// them first, and written in order.
struct Batch {
    std::vector<InputPair> pairs;
    std::size_t filled = 0;
    std::uint64_t firstIndex = 0;  // of its first row in the table
    std::vector<ChunkResult> results;  // of each chunk
    suite::RowChunks chunks{kChunkRows};
};

/// Reads up to kBatchRows rows; false when the input has ended (or failed,
/// with the error kept in `error`) with this batch.
bool FillBatch(PairSource& source, Batch& batch, std::exception_ptr& error)
{
    batch.filled = 0;
    try {
        while (batch.filled < kBatchRows) {
            if (batch.filled == batch.pairs.size()) batch.pairs.emplace_back();
            if (!source.Next(batch.pairs[batch.filled])) return false;
            ++batch.filled;
        }
    } catch (const application::InputError&) {
        error = std::current_exception();
        return false;
    }
    return true;
}

/// Computes chunks of `batch` until none is left to take or `stop` is requested.
void ComputeChunks(Batch& batch, const PairCalculation& calculation, const Table& table, const NumberStyle& style,
                   const suite::StopFlag& stop)
{
    batch.chunks.Take(
        [&](std::size_t chunk, std::size_t begin, std::size_t end) {
            ChunkResult& result = batch.results[chunk];
            result.text.clear();
            result.faults = 0;
            for (std::size_t i = begin; i < end; ++i) {
                RowWriter row(table, style, result.text, batch.firstIndex + i);
                if (!calculation.WriteRow(batch.pairs[i], row) || !row.Computed()) ++result.faults;
            }
        },
        &stop);
}

}  // namespace

int RunPairs(PairSource& source, const PairCalculation& calculation, TableFormat format, const NumberStyle& style,
             OutputSink& sink)
{
    const Table table(format, calculation.Columns());
    source.KeepTexts(style.kind == NumberStyle::Kind::Window);
    const bool twoCores = std::thread::hardware_concurrency() > 1;

    // While one batch is computed, the next is read: the reading thread
    // joins the computing as soon as it is done, so both cores stay busy.
    Batch batches[2];
    for (Batch& batch : batches) {
        batch.pairs.reserve(kBatchRows);
        batch.results.resize(kBatchRows / kChunkRows);
    }
    std::exception_ptr inputError;
    bool more = FillBatch(source, batches[0], inputError);
    std::uint64_t rows = 0;
    std::uint64_t faults = 0;
    // The header goes out with the first rows, so that an input refused at
    // once leaves standard output empty.
    if (batches[0].filled > 0 || !inputError) sink.Write(table.Begin());
    for (int current = 0; batches[current].filled > 0; current = 1 - current) {
        Batch& batch = batches[current];
        Batch& next = batches[1 - current];
        batch.chunks.Reset(batch.filled);
        // A second thread pays for itself only on a long input: the first
        // rows are computed on this thread alone, and so are all of them
        // when no thread can be started. What the helper throws (memory
        // running short) is thrown here once it is joined.
        suite::StopFlag stop;
        suite::WorkerThreads helper(stop);
        if (twoCores && batch.firstIndex >= kOneThreadRows) {
            try {
                helper.Start(1, [&](std::size_t) { ComputeChunks(batch, calculation, table, style, stop); });
            } catch (const std::system_error&) {
            }
        }
        next.filled = 0;
        next.firstIndex = batch.firstIndex + batch.filled;
        try {
            if (more) more = FillBatch(source, next, inputError);
            ComputeChunks(batch, calculation, table, style, stop);
        } catch (...) {
            stop.Request();  // the helper takes no further chunk
            helper.Join();
            throw;
        }
        helper.Join();
        helper.RethrowFirstError();
        for (std::size_t chunk = 0; chunk < batch.chunks.Count(); ++chunk) {
            sink.Write(batch.results[chunk].text);
            faults += batch.results[chunk].faults;
        }
        rows += batch.filled;
    }
    if (inputError) std::rethrow_exception(inputError);
    sink.Write(table.End(rows));
    sink.Finish();
    if (faults == 0) return kExitComputed;
    Say(std::to_string(faults) + " of " + std::to_string(rows) + " rows have no result");
    return kExitRowFaults;
}

}  // namespace cli
