#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A CSV reader for rows of numbers: RFC 4180 quoted fields, the delimiter
// read from the first line (tab, comma or semicolon), an optional UTF-8
// byte-order mark, LF or CR LF line ends, empty lines skipped. The input is
// read in blocks, so a file of any length takes little memory.

namespace cli {

/// Gives up to `size` bytes into `buffer`; 0 at the end of the input.
/// Throws application::InputError when the input cannot be read.
using ByteSource = std::function<std::size_t(char* buffer, std::size_t size)>;

/// The longest record the reader accepts, its line end excluded.
constexpr std::size_t kMaxLineBytes = 1024 * 1024;

/// One record: its cells' texts and where each starts.
struct CsvRecord {
    std::vector<std::string> cells;
    std::vector<std::uint32_t> columns;  ///< 1-based byte column of each cell
    std::uint64_t line = 0;              ///< 1-based line of the record's start
    std::size_t size = 0;                ///< cells in use; `cells` keeps spares
};

class CsvReader {
public:
    /// `displayName` names the input in messages ("data.csv", "<stdin>").
    CsvReader(ByteSource source, std::string displayName);

    /// Reads the next record that is not an empty line; false at the end.
    /// Throws application::InputError for a record over kMaxLineBytes (refused before it
    /// is read whole), a quote that is not closed, or text after one.
    bool Next(CsvRecord& record);

    /// The delimiter found on the first line (',' until one is found).
    char Delimiter() const { return delimiter_; }

    const std::string& DisplayName() const { return displayName_; }

    /// "<name>:<line>:<column>: <what>".
    std::string Place(std::uint64_t line, std::uint32_t column, const std::string& what) const;

private:
    bool FindRecordEnd(std::size_t& end, bool& atEndOfInput);
    bool Fill();
    void DetectDelimiter(std::size_t end);
    void SplitRecord(std::size_t end, CsvRecord& record);

    ByteSource source_;
    std::string displayName_;
    std::string buffer_;         // storage; bytes [position_, size_) are unread
    std::size_t size_ = 0;
    std::size_t position_ = 0;
    bool ended_ = false;
    bool byteOrderMarkChecked_ = false;
    bool firstLine_ = true;
    char delimiter_ = ',';
    std::uint64_t line_ = 1;
};

}  // namespace cli
