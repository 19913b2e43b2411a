#include "text_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "calc_error.h"

namespace suite {

namespace {

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

/// The file a name finally stands for: a link is followed, so that writing
/// through it replaces the file it points to and keeps the link.
std::string ResolveLinks(const std::string& path)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return path;
    return resolved;
}

FileSyncs& CurrentSyncs()
{
    static FileSyncs syncs{::fsync, ::fsync};
    return syncs;
}

/// Syncs the folder holding `path`, so that a rename into it is on disk.
/// Returns 0 or the error number.
int SyncFolderOf(const std::string& path)
{
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return errno;
    const int err = CurrentSyncs().folder(folder) == 0 ? 0 : errno;
    close(folder);
    return err;
}

}  // namespace

FileSyncs ReplaceFileSyncs(FileSyncs syncs)
{
    std::swap(syncs, CurrentSyncs());
    return syncs;
}

TextFile::~TextFile() { Discard(); }

bool TextFile::Create(const std::string& path)
{
    Discard();
    if (path.empty()) return false;
    target_ = ResolveLinks(path);

    // Refuse what a rename would wrongly replace: a folder, a device or
    // pipe, or a file we may not write.
    mode_t mode = 0666;
    struct stat st {};
    if (stat(target_.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode) || access(target_.c_str(), W_OK) != 0) return false;
        mode = st.st_mode & 07777;
    } else {
        if (errno != ENOENT) return false;
        const mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }

    temporary_ = FolderOf(target_) + "/.saving-XXXXXX";
    fd_ = mkstemp(temporary_.data());
    if (fd_ < 0) {
        temporary_.clear();
        return false;
    }
    fchmod(fd_, mode);
    // A name the file system refuses (too long, say) must fail here, before
    // any line is written: try it with an empty file of that name.
    if (stat(target_.c_str(), &st) != 0) {
        const int probe = open(target_.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
        if (probe < 0) {
            Discard();
            return false;
        }
        close(probe);
        unlink(target_.c_str());
    }
    return true;
}

void TextFile::WriteLine(std::string_view line)
{
    Write(line);
    Write(lineEnd_);
}

void TextFile::Write(std::string_view bytes)
{
    constexpr std::size_t kWriteSize = 64 * 1024;
    buffer_.append(bytes);
    if (buffer_.size() >= kWriteSize) Flush();
}

void TextFile::Flush()
{
    const char* data = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        const ssize_t written = write(fd_, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            Discard();
            ThrowInputOutput(err);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    buffer_.clear();
}

void TextFile::Close()
{
    Flush();
    if (CurrentSyncs().file(fd_) != 0) {
        const int err = errno;
        Discard();
        ThrowInputOutput(err);
    }
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 || rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int err = errno;
        Discard();
        ThrowInputOutput(err);
    }
    // The new file is in place from here on; a folder that fails to sync is
    // reported, but the file stays.
    temporary_.clear();
    if (const int err = SyncFolderOf(target_)) ThrowInputOutput(err);
}

void TextFile::Discard()
{
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
    buffer_.clear();
}

}  // namespace suite
