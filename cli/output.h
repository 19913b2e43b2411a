#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text_file.h"
#include "warning_status.h"

// Where the tool's table goes and how its cells are written.

namespace cli {

enum class TableFormat { Csv, Tsv, Json };

/// How numbers are written: the shortest text that reads back to the same
/// double, the general form with `digits` significant digits, or each
/// column as its window shows it.
struct NumberStyle {
    enum class Kind { Shortest, Digits, Window } kind = Kind::Shortest;
    int digits = 0;
};

/// A window's text of a number: fixed (precision, decimals) or exponent
/// (precision, exponent digits), as shared/model/number_text.h writes them.
struct WindowText {
    enum class Kind { Fixed, Exponent } kind;
    int precision;
    int digits;
};

/// Standard output, or a file written whole or not at all. Text goes out in
/// large writes; each Write holds whole lines, each ending in '\n'.
class OutputSink {
public:
    /// An empty path is standard output. Throws application::InputError when the file
    /// cannot be created.
    explicit OutputSink(const std::string& path);
    ~OutputSink();
    OutputSink(const OutputSink&) = delete;
    OutputSink& operator=(const OutputSink&) = delete;

    void Write(std::string_view lines);

    /// Standard output: writes what is buffered. A file: puts it in place.
    /// Throws application::InputError when that fails.
    void Finish();

private:
    void FlushStandardOutput();

    std::string path_;
    std::unique_ptr<suite::TextFile> file_;
    std::string buffer_;
};

/// The column names and the format of one table.
class Table {
public:
    Table(TableFormat format, std::vector<std::string> columns);

    TableFormat Format() const { return format_; }
    const std::vector<std::string>& Columns() const { return columns_; }

    /// What comes before the first row: the header line, or "[" for JSON.
    std::string Begin() const;
    /// What comes after the last row (`rows` of them).
    std::string End(std::uint64_t rows) const;

private:
    TableFormat format_;
    std::vector<std::string> columns_;
};

/// Writes one row's cells, in column order, into `out`.
class RowWriter {
public:
    /// `index` is the row's 0-based place in the table (JSON's separators).
    RowWriter(const Table& table, const NumberStyle& style, std::string& out, std::uint64_t index);

    /// A number in the table's style; in the window style as `window`.
    void Number(double value, WindowText window);
    /// An input as it was given: its number, or in the window style its text.
    void Input(double value, std::string_view text);
    /// A text that is a value (a window's text); empty is written as empty.
    /// In CSV and TSV its control characters are written as
    /// suite::document::OneLine writes them (\n, \t, \xHH), as in the
    /// tool's messages; JSON escapes them as JSON does. So is the status.
    void Text(std::string_view text);
    /// A cell with no value.
    void Empty();
    /// true or false, bare in every format (JSON's booleans).
    void Boolean(bool value);
    /// The last cell: the status, empty when the row was computed, or a
    /// warning (application::kWarningPrefix) beside a computed row. A row
    /// with a number that is not finite (written as an empty cell, null in
    /// JSON) gets the status "<column> is not finite" when it has none.
    void Status(std::string_view status);

    /// Whether the row has every result: an empty status, every number finite.
    bool Computed() const { return computed_; }

    const NumberStyle& Style() const { return style_; }

private:
    void Separator();
    void Plain(std::string_view text);   // a number: bare in every format
    void Quoted(std::string_view text);  // a text: quoted as the format needs

    const Table& table_;
    const NumberStyle& style_;
    std::string& out_;
    std::size_t column_ = 0;
    std::string notFinite_;  // the first column whose number is not finite
    bool computed_ = true;
};

/// Appends the shortest or the N-digit text of `value` (no window style).
void AppendNumber(std::string& out, double value, const NumberStyle& style);

/// The window's text of `value`.
std::string WindowNumberText(double value, WindowText window);

}  // namespace cli
