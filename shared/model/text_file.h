#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace suite {

/// The two syncs that make a replaced file survive a power cut: the
/// temporary file's contents before the rename, and its folder (which holds
/// the new name) after it. Each takes an open descriptor and returns 0 or -1
/// with errno set, as fsync does.
struct FileSyncs {
    std::function<int(int)> file;
    std::function<int(int)> folder;
};

/// Puts `syncs` in place of fsync for every TextFile from now on and returns
/// the ones used before; tests count or fail the syncs through it.
FileSyncs ReplaceFileSyncs(FileSyncs syncs);

/// Ignores SIGXFSZ, so that a write beyond the file-size limit (ulimit -f)
/// fails with EFBIG like a full disk, and the writer reports it and cleans
/// up, instead of the program being killed. Every program calls it first.
void IgnoreFileSizeSignal();

/// A text file written whole or not at all. Lines go into a temporary file of
/// our own short name in the target's folder (so a target name of 255 bytes
/// still works); only once every line and the sync have succeeded does it
/// replace the target. A failure leaves an earlier file of that name as it
/// was and removes the temporary file. The temporary file is synced before
/// the rename and the folder after it.
///
/// A symbolic link is followed: the file it points to is replaced, in that
/// file's folder, and the link stays. What is not a regular file (a
/// character device, a FIFO, a terminal) and the names of an open
/// descriptor (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N) are
/// written straight through, with no temporary file: they may stand for a
/// file the shell opened for appending.
///
/// The temporary files are .saving-0 to .saving-63, each locked (flock) by
/// its writer while it writes; a write removes those of its folder that no
/// writer holds, left by a writer that was killed.
class TextFile {
public:
    /// How each line ends: the report's CR LF, or a document's LF.
    enum class LineEnd { CrLf, Lf };

    explicit TextFile(LineEnd lineEnd = LineEnd::CrLf) : lineEnd_(lineEnd == LineEnd::CrLf ? "\r\n" : "\n") {}
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    ~TextFile();

    /// Prepares to write `path`. Returns false, with nothing created and
    /// errno set, when the file cannot be written: its folder does not
    /// exist, the name is a folder, an existing file may not be written, or
    /// the file system refuses the name.
    bool Create(const std::string& path);

    /// Writes one line with its line end; lines are buffered and go to the
    /// file in large writes. Throws CalcError(InputOutput).
    void WriteLine(std::string_view line);

    /// Writes bytes as they are, no line end added (a picture's, say).
    /// Throws CalcError(InputOutput).
    void Write(std::string_view bytes);

    /// Syncs the file, puts it in place of the target, closes it and syncs
    /// the folder; straight through, writes what is buffered and closes.
    /// Throws CalcError(InputOutput): before the rename the target is then
    /// unchanged; when only the close or the folder's sync fails, the new
    /// file is in place but may not survive a power cut.
    void Close();

private:
    void Flush();
    void Discard();
    bool CreateReplacement(const std::string& target);

    std::string_view lineEnd_;
    int fd_ = -1;
    bool straightThrough_ = false;
    std::string target_;
    std::string temporary_;
    std::string buffer_;
};

}  // namespace suite
