/*
 * Feeds number pairs to a consumer that calls Next until it returns false, either from CSV bytes
 * or from a grid held in two axes. OpenInput turns a path into a read callback; CsvPairSource
 * gives that callback to its reader, then takes one record per call, checks its width and converts
 * both cells. GridPairSource reads no input and steps two counters, the inner one fastest. On the
 * CSV side an input without a single row is an error, not an empty end.
 */
#include "pair_source.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "calc_error.h"
#include "exit_codes.h"
#include "number_text.h"

namespace cli {

namespace {

/// A file descriptor closed with its last copy.
struct Descriptor {
    int fd;
    bool owned;
    // make_shared builds the struct in place and the pointer's copies share it; a plain copy of an
    // owned one would close the same descriptor twice.
    ~Descriptor()
    {
        if (owned) ::close(fd);
    }
};

}  // namespace

std::string InputDisplayName(const std::string& path) { return path == "-" ? "<stdin>" : path; }

ByteSource OpenInput(const std::string& path)
{
    std::shared_ptr<Descriptor> descriptor;
    if (path == "-") {
        descriptor = std::make_shared<Descriptor>(STDIN_FILENO, false);
    } else {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw application::InputError(path + ": " + std::strerror(errno));
        // Ownership is taken before the folder check, so the throw there still closes the
        // descriptor.
        descriptor = std::make_shared<Descriptor>(fd, true);
        struct stat status {};
        // Opening a folder read-only succeeds, so it is refused here, before the first read.
        if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) throw application::InputError(path + ": " + std::strerror(EISDIR));
    }
    const std::string name = InputDisplayName(path);
    // Holding the shared pointer by value keeps the descriptor open as long as a copy of the
    // callback exists.
    return [descriptor, name](char* buffer, std::size_t size) -> std::size_t {
        while (true) {
            const ssize_t n = ::read(descriptor->fd, buffer, size);
            if (n >= 0) return static_cast<std::size_t>(n);
            // A read interrupted by a signal is tried again; a return of 0 above means the end of
            // the input.
            if (errno != EINTR) throw application::InputError(name + ": " + std::strerror(errno));
        }
    };
}

// ---- CsvPairSource ------------------------------------------------------------

CsvPairSource::CsvPairSource(ByteSource source, std::string displayName)
    : reader_(std::move(source), std::move(displayName))
{
}

bool CsvPairSource::NextRecord()
{
    if (reader_.Next(record_)) return true;
    // rows_ counts rows already given, so both an empty input and a lone header end up here.
    if (rows_ == 0) throw application::InputError(reader_.DisplayName() + ": no rows");
    return false;
}

void CsvPairSource::RefuseRagged() const
{
    if (record_.size == kCells) return;
    // With three cells the message points at the third, columns[2]; with one cell there is no such
    // column, so it points at column 1.
    const std::uint32_t column = record_.size > kCells ? record_.columns[kCells] : 1;
    throw application::InputError(reader_.Place(record_.line, column,
                                   "this row has " + std::to_string(record_.size) + (record_.size == 1 ? " cell" : " cells") +
                                       ", a row has " + std::to_string(kCells)));
}

bool CsvPairSource::Next(InputPair& pair)
{
    if (!NextRecord()) return false;
    // Runs once: a first record "omega,D" is skipped as a header, while "0.1,D" counts as data and
    // fails on its second cell.
    if (!started_) {
        started_ = true;
        RefuseRagged();
        bool header = false;
        try {
            suite::TextToFloat(record_.cells[0]);
        } catch (const suite::CalcError&) {
            header = true;
        }
        if (header && !NextRecord()) return false;
    }
    // The record that replaced a header has not been checked yet.
    RefuseRagged();
    for (int i = 0; i < 2; ++i) {
        try {
            (i == 0 ? pair.first : pair.second) = suite::TextToFloat(record_.cells[i]);
        } catch (const suite::CalcError& e) {
            throw application::InputError(reader_.Place(record_.line, record_.columns[i], suite::EnglishMessage(e)));
        }
    }
    if (keepTexts_) {
        pair.firstText = record_.cells[0];
        pair.secondText = record_.cells[1];
    }
    ++rows_;
    return true;
}

// ---- Axis and GridPairSource --------------------------------------------------

Axis Axis::FromRange(const NumberRange& range)
{
    Axis axis;
    axis.range_ = std::make_unique<NumberRange>(range);
    return axis;
}

Axis Axis::FromValues(std::vector<double> values, std::vector<std::string> texts)
{
    Axis axis;
    axis.values_ = std::move(values);
    axis.texts_ = std::move(texts);
    return axis;
}

std::uint64_t Axis::Count() const { return range_ ? range_->Count() : values_.size(); }

double Axis::Value(std::uint64_t k) const { return range_ ? range_->Value(k) : values_[k]; }

std::string Axis::Text(std::uint64_t k) const { return range_ ? range_->Text(k) : texts_[k]; }

GridPairSource::GridPairSource(Axis first, Axis second, bool firstIsOuter)
    : first_(std::move(first)), second_(std::move(second)), firstIsOuter_(firstIsOuter)
{
}

bool GridPairSource::Next(InputPair& pair)
{
    const Axis& outer = firstIsOuter_ ? first_ : second_;
    const Axis& inner = firstIsOuter_ ? second_ : first_;
    // An empty inner axis must stop here: inner_ would step to 1, never equal a count of 0, and
    // index past the values.
    if (inner.Count() == 0 || outer_ >= outer.Count()) return false;
    const std::uint64_t firstIndex = firstIsOuter_ ? outer_ : inner_;
    const std::uint64_t secondIndex = firstIsOuter_ ? inner_ : outer_;
    pair.first = first_.Value(firstIndex);
    pair.second = second_.Value(secondIndex);
    if (keepTexts_) {
        pair.firstText = first_.Text(firstIndex);
        pair.secondText = second_.Text(secondIndex);
    }
    // With 2 outer and 3 inner values the index pairs run 0-0, 0-1, 0-2, 1-0, 1-1, 1-2, then
    // outer_ is 2 and Next returns false.
    if (++inner_ == inner.Count()) {
        inner_ = 0;
        ++outer_;
    }
    return true;
}

}  // namespace cli
