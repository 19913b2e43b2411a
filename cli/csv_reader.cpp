/*
 * Reads CSV records from a byte source through one growing buffer, a block at a time. Next drives
 * the work: FindRecordEnd looks for the end of the record at position_ and calls Fill when the
 * buffered bytes run out, then SplitRecord cuts the content into cells, once DetectDelimiter has
 * looked for the delimiter in the first record that is not empty. These steps share buffer_, size_
 * and position_, and Fill may move the bytes, so an absolute offset holds only until the next
 * Fill.
 */
#include "csv_reader.h"

#include <algorithm>
#include <cstring>

#include "run_errors.h"

namespace cli {

namespace {

constexpr std::size_t kBlockBytes = 256 * 1024;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

CsvReader::CsvReader(ByteSource source, std::string displayName)
    : source_(std::move(source)), displayName_(std::move(displayName))
{
}

std::string CsvReader::Place(std::uint64_t line, std::uint32_t column, const std::string& what) const
{
    return displayName_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what;
}

bool CsvReader::Fill()
{
    if (ended_) return false;
    if (position_ > 0) {
        // The unread bytes can overlap their new place, hence memmove. With position_ 100 and
        // size_ 150, 50 bytes move to the front and size_ becomes 50.
        std::memmove(buffer_.data(), buffer_.data() + position_, size_ - position_);
        size_ -= position_;
        position_ = 0;
    }
    // The storage only grows (a record may span many blocks); bytes beyond
    // size_ are free room, never cleared again.
    if (buffer_.size() < size_ + kBlockBytes) buffer_.resize(size_ + kBlockBytes);
    const std::size_t got = source_(buffer_.data() + size_, kBlockBytes);
    size_ += got;
    if (got == 0) ended_ = true;
    return got > 0;
}

// Finds the line feed that ends the record at position_, outside quotes,
// reading more blocks as needed; a record longer than kMaxLineBytes is
// refused as soon as that much of it has been scanned.
bool CsvReader::FindRecordEnd(std::size_t& end, bool& atEndOfInput)
{
    // Counted from position_, not from the buffer's start, so it stays right when Fill moves the
    // record to the front.
    std::size_t scanned = 0;  // bytes of the record already scanned
    bool inQuotes = false;
    atEndOfInput = false;
    while (true) {
        // Fetched again on each round, since Fill may reallocate buffer_.
        const char* data = buffer_.data();
        std::size_t i = position_ + scanned;
        const std::size_t size = size_;
        while (i < size) {
            if (!inQuotes) {
                // The line feed first, then a quote only before it: a
                // search for a quote alone would run to the buffer's end.
                const void* hit = std::memchr(data + i, '\n', size - i);
                const std::size_t lf = hit ? static_cast<const char*>(hit) - data : size;
                const void* quote = std::memchr(data + i, '"', lf - i);
                if (!quote) {
                    i = lf;
                    break;
                }
                i = static_cast<const char*>(quote) - data + 1;
                inQuotes = true;
            } else {
                // A doubled quote inside a field closes the quotes here and opens them again at
                // once, so the state after the pair is right.
                const void* quote = std::memchr(data + i, '"', size - i);
                if (!quote) {
                    i = size;
                    break;
                }
                i = static_cast<const char*>(quote) - data + 1;
                inQuotes = false;
            }
        }
        scanned = i - position_;
        if (i < size) {
            end = i;
            break;
        }
        // The extra byte leaves room for a CR whose line feed is not read yet: 1,048,576 bytes of
        // content and a CR make scanned 1,048,577, which passes. The exact check follows the loop.
        if (scanned > kMaxLineBytes + 1) throw application::InputError(Place(line_, 1, "line longer than 1 MiB"));
        if (!Fill()) {
            if (position_ == size_) return false;
            // The last record has no line feed. A quote left open also leads here, and SplitRecord
            // then refuses it.
            end = size_;
            atEndOfInput = true;
            break;
        }
    }
    std::size_t contentEnd = end;
    if (contentEnd > position_ && buffer_[contentEnd - 1] == '\r') --contentEnd;
    if (contentEnd - position_ > kMaxLineBytes) throw application::InputError(Place(line_, 1, "line longer than 1 MiB"));
    return true;
}

void CsvReader::DetectDelimiter(std::size_t end)
{
    // A delimiter inside quotes does not count: "a,b";c gives the semicolon.
    bool inQuotes = false;
    for (std::size_t i = position_; i < end; ++i) {
        const char c = buffer_[i];
        if (c == '"') inQuotes = !inQuotes;
        if (!inQuotes && (c == '\t' || c == ',' || c == ';')) {
            delimiter_ = c;
            return;
        }
    }
}

void CsvReader::SplitRecord(std::size_t end, CsvRecord& record)
{
    const char* data = buffer_.data();
    const std::size_t start = position_;
    record.line = line_;
    record.size = 0;
    std::size_t i = start;
    while (true) {
        // Cells of earlier records are reused with their storage, so readers must stop at
        // record.size, not at cells.size().
        if (record.size == record.cells.size()) {
            record.cells.emplace_back();
            record.columns.push_back(0);
        }
        std::string& cell = record.cells[record.size];
        const auto column = static_cast<std::uint32_t>(i - start + 1);
        record.columns[record.size] = column;
        ++record.size;
        if (i < end && data[i] == '"') {
            cell.clear();
            ++i;
            while (true) {
                if (i >= end) throw application::InputError(Place(line_, column, "a quoted field has no closing quote"));
                const char* quote = static_cast<const char*>(std::memchr(data + i, '"', end - i));
                if (!quote) throw application::InputError(Place(line_, column, "a quoted field has no closing quote"));
                cell.append(data + i, quote - (data + i));
                i = quote - data + 1;
                // Two quotes in a row stand for one: for "a""b" the first pass appends a, this
                // branch adds a quote, the second pass appends b.
                if (i < end && data[i] == '"') {
                    cell += '"';
                    ++i;
                    continue;
                }
                break;
            }
            if (i < end && data[i] != delimiter_)
                throw application::InputError(Place(line_, static_cast<std::uint32_t>(i - start + 1), "text after a closing quote"));
        } else {
            const char* next = static_cast<const char*>(std::memchr(data + i, delimiter_, end - i));
            const std::size_t cellEnd = next ? static_cast<std::size_t>(next - data) : end;
            cell.assign(data + i, cellEnd - i);
            i = cellEnd;
        }
        if (i < end && data[i] == delimiter_) {
            // A delimiter at the very end still opens one more cell: a, gives a and an empty cell
            // at column 3.
            ++i;
            continue;
        }
        return;
    }
}

bool CsvReader::Next(CsvRecord& record)
{
    while (true) {
        if (!byteOrderMarkChecked_) {
            byteOrderMarkChecked_ = true;
            // The source may give fewer than 3 bytes at a time, so blocks are read until the mark
            // can be compared or the input ends.
            while (size_ < 3 && Fill()) {
            }
            if (size_ >= 3 && std::memcmp(buffer_.data(), kByteOrderMark, 3) == 0) position_ = 3;
        }
        std::size_t end = 0;
        bool atEnd = false;
        if (!FindRecordEnd(end, atEnd)) return false;
        std::size_t contentEnd = end;
        if (contentEnd > position_ && buffer_[contentEnd - 1] == '\r') --contentEnd;
        const std::size_t lineFeeds =
            static_cast<std::size_t>(std::count(buffer_.begin() + position_, buffer_.begin() + end, '\n'));
        const bool empty = contentEnd == position_;
        if (!empty) {
            if (firstLine_) {
                DetectDelimiter(contentEnd);
                firstLine_ = false;
            }
            SplitRecord(contentEnd, record);
        }
        // Without a final line feed there is no byte to step over; position_ then equals size_ and
        // the next call returns false.
        position_ = atEnd ? end : end + 1;
        line_ += 1 + lineFeeds;
        if (!empty) return true;
        if (atEnd) return false;
    }
}

}  // namespace cli
