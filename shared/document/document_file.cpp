/*
 * Reads a document's bytes from disk and saves a document's texts, and takes stamps of files.
 * Loading goes through ReadSource and then Parse. Saving goes through Emit and then a trial Parse
 * of the emitted source; the target is created only once that trial has given the same texts back.
 * Failures while reading are thrown as DocumentError, failures while saving as CalcError.
 */
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "calc_error.h"
#include "document.h"
#include "file_stamp.h"
#include "source_text.h"
#include "text_file.h"

namespace suite::document {

namespace {

/// Closes a file descriptor when it goes.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { close(fd_); }
    int fd() const { return fd_; }

private:
    int fd_;
};

std::string CannotRead(int err) { return std::string("The file cannot be read (") + std::strerror(err) + ")."; }

// The time becomes one count of nanoseconds: 2 s and 5 ns give 2000000005. The cast comes before
// the multiplication so that the product is computed in 64 bits.
FileStamp StampFrom(const struct stat& st)
{
    return {true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

/// Refuses, before anything is written, texts that the document would not
/// give back exactly as they are.
void CheckReadsBack(const Schema& schema, const Texts& texts, const std::string& source, const std::string& path)
{
    const auto refuse = [&](const std::string& what) {
        return CalcError(ErrorKind::InputOutput, path + ": The document was not saved: " + what);
    };
    // What Parse has to return: the given texts, less those that Emit leaves out, with short
    // arrays padded.
    Texts expected;
    for (const auto& [name, given] : texts) {
        // FindKey searches only the schema's plain list of keys, so a name inside a table array
        // needs the second lookup.
        const KeySpec* key = FindKey(schema, name);
        if (key == nullptr) {
            if (const auto tableKey = FindTableKey(schema, name)) key = tableKey->key;
        }
        if (key == nullptr) throw refuse("\"" + name + "\" is not a key of a " + std::string(schema.program) + " document.");
        // Left out and read back as not given, which it is.
        if (key->format > 1 && key->cells == 0 && (given.empty() || given.front().empty())) continue;
        // The reference is to the copy in `expected`, so the padding below leaves the caller's
        // texts alone.
        std::vector<std::string>& cells = expected[name] = given;
        for (const std::string& text : cells) {
            if (FieldTextLength(text) > kMaxFieldText) {
                throw refuse("the text of \"" + name + "\" is longer than the 32,767 characters a field can hold.");
            }
        }
        // Reader::ReadKey fills an array up to the key's cell count, so the same is expected here:
        // 2 texts for a key of 5 cells gain three empty ones. Surplus cells are not cut; Parse
        // refuses them.
        if (key->cells > 0 && cells.size() < static_cast<std::size_t>(key->cells)) cells.resize(key->cells);
    }
    Texts back;
    try {
        back = Parse(schema, source, path);
    } catch (const DocumentError& error) {
        throw refuse(std::string("it would not read back (") + error.what() + ").");
    }
    // Only the expected names are compared. Parse may return more, such as the empty texts it
    // enters for keys that a table does not give.
    for (const auto& [name, cells] : expected) {
        const auto found = back.find(name);
        if (found == back.end() || found->second != cells) {
            throw refuse("the text of \"" + name + "\" would not read back as written.");
        }
    }
}

}  // namespace

FileStamp StampOf(const std::string& path)
{
    // Any failure of stat gives an empty stamp, not an error. Symbolic links are followed, so the
    // stamp is that of their target.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return {};
    return StampFrom(st);
}

// The stamp comes from the open descriptor, not from the path, so it belongs to the file whose
// bytes are read even if the path is replaced meanwhile. If a check before that fails, `stamp`
// keeps its old value.
std::string ReadSource(const std::string& path, FileStamp& stamp)
{
    const auto refuse = [&](const std::string& what) { return DocumentError(path + ": " + what); };
    const std::string tooLarge = "The file is larger than 1 MiB, too large for a document.";
    // Not blocking: a pipe of that name is refused below instead of waiting for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw refuse(errno == ENOENT ? "The file does not exist." : CannotRead(errno));
    // From here each throw closes the descriptor.
    const OpenFile file(fd);
    struct stat st {};
    if (fstat(fd, &st) != 0) throw refuse(CannotRead(errno));
    if (S_ISDIR(st.st_mode)) throw refuse("This is a folder, not a document.");
    if (!S_ISREG(st.st_mode)) throw refuse("This is not a regular file.");
    // Refuses by the reported size before the buffer is allocated; the bytes really read are
    // counted again at the end.
    if (static_cast<std::size_t>(st.st_size) > kMaxFileBytes) throw refuse(tooLarge);
    stamp = StampFrom(st);
    // The size may change while we read: read one byte beyond the limit at most.
    std::string bytes(kMaxFileBytes + 1, '\0');
    std::size_t size = 0;
    while (size < bytes.size()) {
        const ssize_t got = read(fd, bytes.data() + size, bytes.size() - size);
        // A signal interrupted the call before it read anything, so it is simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw refuse(CannotRead(errno));
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    // The buffer has room for one byte beyond the limit, so filling it shows that the file has
    // grown too large since fstat.
    if (size > kMaxFileBytes) throw refuse(tooLarge);
    bytes.resize(size);
    return bytes;
}

Texts Load(const Schema& schema, const std::string& path)
{
    FileStamp stamp;
    return Parse(schema, ReadSource(path, stamp), path);
}

std::string SourceToSave(const Schema& schema, const Texts& texts, const std::string& path)
{
    std::string source = Emit(schema, texts);
    CheckReadsBack(schema, texts, source, path);
    return source;
}

CalcError CannotSaveHere(const std::string& path, int errorNumber)
{
    return CalcError(ErrorKind::InputOutput,
                     ErrorData{.text = {},
                               .errorNumber = errorNumber,
                               .statement = path + ": The document cannot be saved here: check that the folder "
                                                   "exists, that no folder has this name and that you may write "
                                                   "there.",
                               .sought = {},
                               .bound = {},
                               .reason = {}});
}

CalcError NotSaved(const std::string& path, int errorNumber)
{
    // Made only for its message, which ends the statement below.
    const CalcError cause(ErrorKind::InputOutput, ErrorData{.text = {}, .errorNumber = errorNumber, .statement = {},
                                                            .sought = {}, .bound = {}, .reason = {}});
    return CalcError(ErrorKind::InputOutput,
                     ErrorData{.text = {},
                               .errorNumber = errorNumber,
                               .statement = path + ": The document was not saved, and an earlier file of this "
                                                   "name is unchanged: " + cause.message(),
                               .sought = {},
                               .bound = {},
                               .reason = {}});
}

void Save(const Schema& schema, const Texts& texts, const std::string& path)
{
    const std::string source = SourceToSave(schema, texts, path);
    TextFile file(TextFile::LineEnd::Lf);
    // errno is taken at once, before another call can change it.
    if (!file.Create(path)) throw CannotSaveHere(path, errno);
    try {
        file.Write(source);  // its lines end in LF already
        // Closing stays inside the try, so an error it throws is also reported as not saved.
        file.Close();
    } catch (const CalcError& error) {
        throw NotSaved(path, error.data().errorNumber.value_or(0));
    }
}

}  // namespace suite::document
