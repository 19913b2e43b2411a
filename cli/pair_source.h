#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "csv_reader.h"
#include "number_range.h"

// The rows of the subcommands that take two numbers per row: from a CSV
// file, or from the grid of two axes (ranges, or values of the document).

namespace cli {

/// One input row: its two numbers and their texts (echoed as given by
/// --format window).
struct InputPair {
    double first = 0;
    double second = 0;
    std::string firstText;
    std::string secondText;
};

class PairSource {
public:
    virtual ~PairSource() = default;
    /// The next row; false at the end. Throws application::InputError.
    virtual bool Next(InputPair& pair) = 0;

    /// Whether rows carry their texts (only the window style echoes them).
    void KeepTexts(bool keep) { keepTexts_ = keep; }

protected:
    bool keepTexts_ = true;
};

/// Opens `path` ("-" for standard input) for reading. Throws application::InputError
/// for a path that cannot be read (missing, a folder).
ByteSource OpenInput(const std::string& path);

/// The name an input path has in messages: "<stdin>" for "-".
std::string InputDisplayName(const std::string& path);

/// Rows from CSV: the two cells of each record, converted by the windows'
/// rules. The first record is a header when its first cell is not a number.
/// Every record, the header included, has exactly two cells.
class CsvPairSource : public PairSource {
public:
    CsvPairSource(ByteSource source, std::string displayName);
    bool Next(InputPair& pair) override;

    /// Rows given so far.
    std::uint64_t Rows() const { return rows_; }

    /// "<input>:<line>:<column>: <what>" for cell `cell` (0 or 1) of the
    /// row Next gave last.
    std::string PlaceOfCell(int cell, const std::string& what) const
    {
        return reader_.Place(record_.line, record_.columns[static_cast<std::size_t>(cell)], what);
    }

    const std::string& DisplayName() const { return reader_.DisplayName(); }

    /// The input line of the row Next gave last.
    std::uint64_t Line() const { return record_.line; }

private:
    static constexpr std::size_t kCells = 2;

    bool NextRecord();  // throws at the end when no row came
    void RefuseRagged() const;

    CsvReader reader_;
    CsvRecord record_;
    bool started_ = false;
    std::uint64_t rows_ = 0;
};

/// One axis of a grid: a range, or a list of values with their texts.
class Axis {
public:
    static Axis FromRange(const NumberRange& range);
    static Axis FromValues(std::vector<double> values, std::vector<std::string> texts);

    std::uint64_t Count() const;
    double Value(std::uint64_t k) const;
    std::string Text(std::uint64_t k) const;

private:
    std::unique_ptr<NumberRange> range_;
    std::vector<double> values_;
    std::vector<std::string> texts_;
};

/// The grid over two axes; `firstIsOuter` says which axis is the outer loop.
class GridPairSource : public PairSource {
public:
    GridPairSource(Axis first, Axis second, bool firstIsOuter);
    bool Next(InputPair& pair) override;

private:
    Axis first_;
    Axis second_;
    bool firstIsOuter_;
    std::uint64_t outer_ = 0;
    std::uint64_t inner_ = 0;
};

}  // namespace cli
