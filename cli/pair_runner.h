#pragma once

#include <string>
#include <vector>

#include "output.h"
#include "pair_source.h"

// Runs a two-number-per-row subcommand: rows are read, computed and written
// in batches, so memory stays flat however many rows there are.

namespace cli {

/// One subcommand's calculation of a row.
class PairCalculation {
public:
    virtual ~PairCalculation() = default;
    /// The table's column names, inputs first, "status" last.
    virtual std::vector<std::string> Columns() const = 0;
    /// Computes `pair` and writes its cells; false when the row has no
    /// result (its status then holds the window's message). Must not keep
    /// state between rows: rows may be computed on two threads.
    virtual bool WriteRow(const InputPair& pair, RowWriter& row) const = 0;
};

/// Reads every row of `source`, writes the table to `sink` and finishes it.
/// Returns kExitComputed, or kExitRowFaults after the summary line on
/// standard error. An application::InputError from the source ends the run after the
/// rows before it are written to `sink` (not finished).
int RunPairs(PairSource& source, const PairCalculation& calculation, TableFormat format, const NumberStyle& style,
             OutputSink& sink);

}  // namespace cli
