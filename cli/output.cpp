/*
 * Formats a table row by row and sends the text to standard output or a file. Table supplies what
 * stands before and after the rows, a RowWriter appends one row's cells to a string of the
 * caller's, and OutputSink passes such strings on. Cells must be written in column order, because
 * a running column number picks the separator and the JSON key. Status must come last: it closes
 * the row and settles what Computed() answers. Finish follows the last Write, as failures to
 * deliver the output are reported there.
 */
#include "output.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unistd.h>

#include "calc_error.h"
#include "exit_codes.h"
#include "number_text.h"
#include "source_text.h"

namespace cli {

namespace {

constexpr std::size_t kStandardOutputBuffer = 1024 * 1024;

// Semicolon and tab force quotes as well as the comma, so a reader set to either separator still
// sees one cell.
bool NeedsCsvQuotes(std::string_view text)
{
    return text.find_first_of(",;\t\"\r\n") != std::string_view::npos;
}

bool HasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Without the cast, bytes of UTF-8 text from 0x80 up would be negative where char is
        // signed and would count as control characters.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

void AppendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

// ---- OutputSink -------------------------------------------------------------

OutputSink::OutputSink(const std::string& path) : path_(path)
{
    if (path_.empty()) {
        // The extra 64 KiB lets the Write that crosses the flush threshold fit without moving the
        // buffer, as long as it is no larger than that.
        buffer_.reserve(kStandardOutputBuffer + 64 * 1024);
        return;
    }
    file_ = std::make_unique<suite::TextFile>(suite::TextFile::LineEnd::Lf);
    if (!file_->Create(path_)) {
        // Saved first, because building the message may change errno.
        const int err = errno;
        throw application::InputError(path_ + ": cannot be written" + (err ? std::string(" (") + std::strerror(err) + ")" : ""));
    }
}

OutputSink::~OutputSink()
{
    // Rows already made still reach standard output when a later input
    // line fails; an unfinished file is discarded by TextFile.
    if (!file_) {
        // An exception leaving a destructor ends the program, so a failed last write is dropped
        // here. After a successful Finish the buffer is empty and nothing is written.
        try {
            FlushStandardOutput();
        } catch (const application::InputError&) {
        }
    }
}

void OutputSink::FlushStandardOutput()
{
    std::size_t done = 0;
    while (done < buffer_.size()) {
        // write may take only part of the buffer, so the loop goes on from what was accepted, and
        // a call interrupted by a signal is repeated.
        const ssize_t n = ::write(STDOUT_FILENO, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            // Emptied before the throw so that the destructor does not try the same rows again.
            buffer_.clear();
            throw application::InputError(std::string("standard output: ") + std::strerror(err));
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

void OutputSink::Write(std::string_view lines)
{
    if (!file_) {
        buffer_.append(lines);
        if (buffer_.size() >= kStandardOutputBuffer) FlushStandardOutput();
        return;
    }
    try {
        // WriteLine gets each line without its '\n'. A last piece that has none is passed on as a
        // line too.
        while (!lines.empty()) {
            const std::size_t end = lines.find('\n');
            file_->WriteLine(lines.substr(0, end));
            lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
        }
    } catch (const suite::CalcError& e) {
        throw application::InputError(path_ + ": " + suite::EnglishMessage(e));
    }
}

void OutputSink::Finish()
{
    if (!file_) {
        FlushStandardOutput();
        return;
    }
    try {
        file_->Close();
    } catch (const suite::CalcError& e) {
        throw application::InputError(path_ + ": " + suite::EnglishMessage(e));
    }
}

// ---- Table ------------------------------------------------------------------

Table::Table(TableFormat format, std::vector<std::string> columns) : format_(format), columns_(std::move(columns)) {}

// Column names go out unquoted in CSV and TSV, so they must not contain the separator, quotes or
// line breaks.
std::string Table::Begin() const
{
    if (format_ == TableFormat::Json) return "[\n";
    std::string line;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) line += format_ == TableFormat::Tsv ? '\t' : ',';
        line += columns_[i];
    }
    return line + "\n";
}

std::string Table::End(std::uint64_t rows) const
{
    if (format_ != TableFormat::Json) return {};
    // A JSON row ends at '}' without a line break, so the closing bracket needs one first; an
    // empty table still has the break from "[\n".
    return rows > 0 ? "\n]\n" : "]\n";
}

// ---- RowWriter --------------------------------------------------------------

RowWriter::RowWriter(const Table& table, const NumberStyle& style, std::string& out, std::uint64_t index)
    : table_(table), style_(style), out_(out)
{
    // The comma belongs to the row that follows, so rows built in separate strings can be joined
    // in index order without knowing which one is last.
    if (table_.Format() == TableFormat::Json) out_ += index > 0 ? ",\n{" : "{";
}

// Runs exactly once per cell, before its text. In JSON it also writes the key, so a row must not
// have more cells than the table has columns.
void RowWriter::Separator()
{
    switch (table_.Format()) {
    case TableFormat::Csv:
        if (column_ > 0) out_ += ',';
        break;
    case TableFormat::Tsv:
        if (column_ > 0) out_ += '\t';
        break;
    case TableFormat::Json:
        if (column_ > 0) out_ += ',';
        AppendJsonString(out_, table_.Columns()[column_]);
        out_ += ':';
        break;
    }
    ++column_;
}

void RowWriter::Plain(std::string_view text)
{
    Separator();
    out_ += text;
}

void RowWriter::Quoted(std::string_view text)
{
    Separator();
    if (table_.Format() == TableFormat::Json) {
        AppendJsonString(out_, text);  // every control character escaped as JSON escapes it
        return;
    }
    // A text cell may be a user's (a name, a document's text, a message
    // quoting one): its control characters are written as the messages
    // write them, so that a row is one line and reaches a terminal inert.
    const std::string line = HasControlCharacter(text) ? suite::document::OneLine(text) : std::string();
    const std::string_view cell = line.empty() ? text : std::string_view(line);
    // Tabs and line breaks have been escaped by now, so a TSV cell cannot break its row and needs
    // no quotes. CSV doubles inner quotes: a "b" is written as "a ""b""".
    if (table_.Format() == TableFormat::Tsv || !NeedsCsvQuotes(cell)) {
        out_ += cell;
        return;
    }
    out_ += '"';
    for (const char c : cell) {
        if (c == '"') out_ += '"';
        out_ += c;
    }
    out_ += '"';
}

void RowWriter::Number(double value, WindowText window)
{
    if (!std::isfinite(value)) {
        // Read before Empty(), which moves on to the next column. Only the first such column is
        // kept, for Status to name.
        if (notFinite_.empty()) notFinite_ = table_.Columns()[column_];
        Empty();
        return;
    }
    if (style_.kind == NumberStyle::Kind::Window) {
        // A window's text goes out as text, so JSON shows it as a string, while the other styles
        // write a bare number.
        Text(WindowNumberText(value, window));
        return;
    }
    Separator();
    AppendNumber(out_, value, style_);
}

void RowWriter::Input(double value, std::string_view text)
{
    if (style_.kind == NumberStyle::Kind::Window) {
        Text(text);
        return;
    }
    Separator();
    AppendNumber(out_, value, style_);
}

void RowWriter::Text(std::string_view text) { Quoted(text); }

void RowWriter::Empty() { Plain(table_.Format() == TableFormat::Json ? "null" : ""); }

void RowWriter::Boolean(bool value) { Plain(value ? "true" : "false"); }

void RowWriter::Status(std::string_view status)
{
    // A warning ("warning: …") comes with a computed row.
    computed_ = (status.empty() || status.starts_with(application::kWarningPrefix)) && notFinite_.empty();
    // A status given by the caller wins over this one. A warning beside a number that is not
    // finite therefore keeps its own text, yet the row does not count as computed.
    if (status.empty() && !notFinite_.empty()) {
        Quoted(notFinite_ + " is not finite");
    } else {
        Quoted(status);
    }
    out_ += table_.Format() == TableFormat::Json ? "}" : "\n";
}

void AppendNumber(std::string& out, double value, const NumberStyle& style)
{
    char buffer[64];
    const auto result = style.kind == NumberStyle::Kind::Digits
                            ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, style.digits)
                            : std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string WindowNumberText(double value, WindowText window)
{
    return window.kind == WindowText::Kind::Fixed ? suite::FormatFixed(value, window.precision, window.digits)
                                                  : suite::FormatExponent(value, window.precision, window.digits);
}

}  // namespace cli
