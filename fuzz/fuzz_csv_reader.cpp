// Fuzzes the CSV reader: any bytes, handed over in blocks of any size, give
// records or an InputError, never a crash; records come in line order, each
// with at least one cell, its cells' columns rising, and no record longer
// than the line limit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "csv_reader.h"
#include "run_errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    // The first byte sets the block size the source gives at most.
    const std::size_t block = 1 + data[0] % 64;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;
    std::size_t offset = 0;
    cli::CsvReader reader(
        [&](char* buffer, std::size_t room) {
            const std::size_t n = std::min({room, block, length - offset});
            std::memcpy(buffer, bytes + offset, n);
            offset += n;
            return n;
        },
        "fuzz");
    cli::CsvRecord record;
    std::uint64_t lastLine = 0;
    try {
        while (reader.Next(record)) {
            if (record.size == 0 || record.line <= lastLine) std::abort();
            std::size_t bytesInCells = 0;
            for (std::size_t i = 0; i < record.size; ++i) {
                if (i > 0 && record.columns[i] <= record.columns[i - 1]) std::abort();
                bytesInCells += record.cells[i].size();
            }
            if (bytesInCells > cli::kMaxLineBytes) std::abort();
            lastLine = record.line;
        }
    } catch (const application::InputError&) {
    }
    return 0;
}
