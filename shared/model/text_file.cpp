#include "text_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <utility>

#include "calc_error.h"

namespace suite {

namespace {

constexpr int kTemporarySlots = 64;
constexpr int kMostLinks = 40;  // as the kernel's own limit on a path's links

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

/// The descriptor a name stands for: /dev/stdout, /dev/stderr, /dev/fd/N,
/// /proc/self/fd/N or /proc/<our pid>/fd/N; -1 for any other name.
int DescriptorOfName(const std::string& path)
{
    if (path == "/dev/stdout") return STDOUT_FILENO;
    if (path == "/dev/stderr") return STDERR_FILENO;
    std::string_view number;
    for (const std::string& prefix : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                     "/proc/" + std::to_string(getpid()) + "/fd/"})
        if (path.starts_with(prefix)) number = std::string_view(path).substr(prefix.size());
    int fd = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fd);
    return !number.empty() && error == std::errc() && end == number.data() + number.size() ? fd : -1;
}

/// Where a write to a path lands, its links followed one at a time.
struct Destination {
    enum class Kind { Replace, StraightThrough, Descriptor, Refused } kind = Kind::Refused;
    std::string path;  ///< the file to replace (it may not exist yet), or the device
    int descriptor = -1;
};

Destination FindDestination(std::string path)
{
    for (int links = 0; links <= kMostLinks; ++links) {
        if (const int fd = DescriptorOfName(path); fd >= 0) return {Destination::Kind::Descriptor, path, fd};
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0)
            return {errno == ENOENT ? Destination::Kind::Replace : Destination::Kind::Refused, path};
        if (S_ISREG(st.st_mode)) return {Destination::Kind::Replace, path};
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return {};
        }
        if (!S_ISLNK(st.st_mode)) return {Destination::Kind::StraightThrough, path};
        char link[PATH_MAX];
        const ssize_t size = readlink(path.c_str(), link, sizeof link - 1);
        if (size < 0) return {};
        const std::string target(link, static_cast<std::size_t>(size));
        path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
    }
    errno = ELOOP;
    return {};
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

std::string TemporaryName(const std::string& folder, int slot) { return folder + "/.saving-" + std::to_string(slot); }

/// Whether `name` still names the file open as `fd`.
bool StillNamed(int fd, const std::string& name)
{
    struct stat held {}, named {};
    return fstat(fd, &held) == 0 && lstat(name.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

/// Removes the temporary file `name` when no writer holds its lock: a writer
/// that was killed left it.
void RemoveIfLeftOver(const std::string& name)
{
    const int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, name))
        unlink(name.c_str());
    close(fd);
}

/// Creates and locks the lowest free temporary file of `folder`, removing
/// the left-over ones on the way. Returns its descriptor, or -1 with errno.
int CreateTemporary(const std::string& folder, std::string& name)
{
    int fd = -1;
    for (int slot = 0; slot < kTemporarySlots; ++slot) {
        const std::string candidate = TemporaryName(folder, slot);
        if (fd >= 0) {
            RemoveIfLeftOver(candidate);
            continue;
        }
        for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
            fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno != EEXIST) return -1;
                RemoveIfLeftOver(candidate);
                continue;
            }
            // Another writer's sweep may have taken it between the create and
            // the lock: then it is gone, and this slot is tried again.
            if (flock(fd, LOCK_EX) != 0 || !StillNamed(fd, candidate)) {
                close(fd);
                fd = -1;
            }
        }
        if (fd >= 0) name = candidate;
    }
    if (fd < 0) errno = EEXIST;
    return fd;
}

}  // namespace

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

FileSyncs ReplaceFileSyncs(FileSyncs syncs)
{
    std::swap(syncs, CurrentSyncs());
    return syncs;
}

TextFile::~TextFile() { Discard(); }

bool TextFile::Create(const std::string& path)
{
    Discard();
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    const Destination destination = FindDestination(path);
    switch (destination.kind) {
    case Destination::Kind::Refused:
        return false;
    case Destination::Kind::Descriptor:
        fd_ = fcntl(destination.descriptor, F_DUPFD_CLOEXEC, 0);
        straightThrough_ = fd_ >= 0;
        return straightThrough_;
    case Destination::Kind::StraightThrough:
        fd_ = open(destination.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        straightThrough_ = fd_ >= 0;
        return straightThrough_;
    case Destination::Kind::Replace:
        return CreateReplacement(destination.path);
    }
    return false;
}

bool TextFile::CreateReplacement(const std::string& target)
{
    target_ = target;
    mode_t mode = 0666;
    struct stat st {};
    if (stat(target_.c_str(), &st) == 0) {
        if (access(target_.c_str(), W_OK) != 0) return false;
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }
    fd_ = CreateTemporary(FolderOf(target_), temporary_);
    if (fd_ < 0) {
        temporary_.clear();
        return false;
    }
    fchmod(fd_, mode);
    // A name the file system refuses (too long, say) must fail here, before
    // any line is written: try it with an empty file of that name.
    if (stat(target_.c_str(), &st) != 0) {
        const int probe = open(target_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (probe < 0) {
            const int err = errno;
            Discard();
            errno = err;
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
    if (straightThrough_) {
        const int fd = std::exchange(fd_, -1);
        straightThrough_ = false;
        if (close(fd) != 0) ThrowInputOutput(errno);
        return;
    }
    // Renamed while still open, so that the lock holds until the file is in
    // place: no other writer's sweep can take it before.
    if (CurrentSyncs().file(fd_) != 0 || rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int err = errno;
        Discard();
        ThrowInputOutput(err);
    }
    // The new file is in place from here on; a close or a folder that fails
    // to sync is reported, but the file stays.
    temporary_.clear();
    if (close(std::exchange(fd_, -1)) != 0) ThrowInputOutput(errno);
    if (const int err = SyncFolderOf(target_)) ThrowInputOutput(err);
}

void TextFile::Discard()
{
    // The name goes before the lock, so no sweep ever sees it unlocked.
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    straightThrough_ = false;
    buffer_.clear();
}

}  // namespace suite
