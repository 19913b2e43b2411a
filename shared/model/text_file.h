#pragma once

#include <string>
#include <string_view>

namespace suite {

/// A text file written whole or not at all. Lines go into a temporary file of
/// our own short name in the target's folder (so a target name of 255 bytes
/// still works); only once every line and the close have succeeded does it
/// replace the target. A failure leaves an earlier file of that name as it
/// was and removes the temporary file.
class TextFile {
public:
    /// How each line ends: the report's CR LF, or a document's LF.
    enum class LineEnd { CrLf, Lf };

    explicit TextFile(LineEnd lineEnd = LineEnd::CrLf) : lineEnd_(lineEnd == LineEnd::CrLf ? "\r\n" : "\n") {}
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    ~TextFile();

    /// Prepares to write `path`. Returns false, with nothing created, when
    /// the file cannot be written: its folder does not exist, the name is a
    /// folder or something other than a regular file, an existing file may
    /// not be written, or the file system refuses the name.
    bool Create(const std::string& path);

    /// Writes one line with its line end; lines are buffered and go to the
    /// file in large writes. Throws CalcError(InputOutput).
    void WriteLine(std::string_view line);

    /// Writes bytes as they are, no line end added (a picture's, say).
    /// Throws CalcError(InputOutput).
    void Write(std::string_view bytes);

    /// Closes the file and puts it in place of the target.
    /// Throws CalcError(InputOutput); the target is then unchanged.
    void Close();

private:
    void Flush();
    void Discard();

    std::string_view lineEnd_;
    int fd_ = -1;
    std::string target_;
    std::string temporary_;
    std::string buffer_;
};

}  // namespace suite
