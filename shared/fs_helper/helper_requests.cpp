/*
 * Carries out a request with blocking system calls and hands the outcome to `send`. Serve picks
 * the handler by the request's type: probes, reads and writes go through an Answer overload that
 * returns one reply, while List sends a folder's entries in batches and then an end reply. A
 * failed system call becomes a value in the reply, such as a false flag, an error's text or its
 * number.
 */
#include "helper_requests.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <type_traits>

#include "calc_error.h"
#include "document.h"
#include "text_file.h"

namespace suite::fs {

namespace {

/// Measured data larger than this is not a set of measurements.
constexpr std::size_t kMostMeasuredBytes = 64 * 1024 * 1024;
/// A list's entries go in replies of about this many bytes of names.
constexpr std::size_t kEntriesPerReply = 32 * 1024;

bool IsFolder(const std::string& path)
{
    // stat follows links, so a link to a folder counts as one; a path that cannot be examined does
    // not.
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

ProbeReply Answer(const ProbeVolumeRequest& request)
{
    struct statfs volume {};
    const std::string& root = request.root;
    // The tests run from left to right and stop at the first that fails. A volume of zero blocks
    // has no room for files and is refused before IsFolder is called, except at "/", where the
    // folder test still decides.
    return {statfs(root.c_str(), &volume) == 0 && (volume.f_blocks > 0 || root == "/") && IsFolder(root)};
}

ProbeReply Answer(const ProbeFolderRequest& request)
{
    const std::string& folder = request.folder;
    struct statfs volume {};
    if (statfs(folder.c_str(), &volume) != 0 || !IsFolder(folder) || access(folder.c_str(), R_OK | X_OK) != 0)
        return {false};
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return {false};
    alignas(dirent64) char entries[4096];
    // Opening a folder does not prove that its entries can be read, so one block is asked for as
    // well. A result of 0 is the folder's end and counts as readable; only -1 is a failure.
    const bool read = syscall(SYS_getdents64, dir, entries, sizeof entries) >= 0;
    close(dir);
    return {read};
}

/// A subfolder or a link to one; everything else is listed as a file, as
/// QDir::Files | QDir::System lists devices, pipes and broken links.
bool IsFolderEntry(int folderFd, const dirent64* entry)
{
    if (entry->d_type == DT_DIR) return true;
    // The type in the entry spares most entries a stat. A link, or an entry whose file system
    // gives no type, is looked up with fstatat, which follows links when its flags are 0; a broken
    // link fails there and is listed as a file.
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return fstatat(folderFd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

void List(const ListFolderRequest& request, const std::function<bool(const Reply&)>& send)
{
    const int folderFd = open(request.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        send(ListEndReply{false});
        return;
    }
    EntriesReply batch;
    std::size_t batchBytes = 0;
    bool listened = true;  // until the program stops listening
    const auto flush = [&] {
        // An empty batch is not sent and leaves `listened` as it was, so an empty folder gives its
        // end reply alone.
        if (!batch.entries.empty()) listened = send(batch);
        batch.entries.clear();
        batchBytes = 0;
    };
    alignas(dirent64) char entries[32 * 1024];
    bool first = true;
    // `listened` is tested first, so that after a failed send the kernel is not asked for another
    // block.
    for (long length; listened && (length = syscall(SYS_getdents64, folderFd, entries, sizeof entries)) > 0;) {
        for (long at = 0; at < length;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            // Moves on before the `continue` below, which would otherwise meet the same entry for
            // ever. Records differ in length, so the step is d_reclen and not the size of the
            // struct.
            at += entry->d_reclen;
            const char* name = entry->d_name;
            // Skips just "." and "..": names such as ".config" or "..." are listed.
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            batch.entries.push_back({IsFolderEntry(folderFd, entry), name});
            // Allows 6 bytes beside each name. Names of ten bytes count 16 each, so a batch is
            // full at 2048 entries, 32768 bytes.
            batchBytes += batch.entries.back().name.size() + 6;
            if (batchBytes >= kEntriesPerReply) flush();
        }
        // The first entries go at once: they tell that the folder answers.
        if (first) flush();
        first = false;
    }
    // Closed here, not left to the helper's end: while it is open, the watch
    // on the folder hears nothing of its deletion.
    close(folderFd);
    // Sends what is still in the batch ahead of the end reply; if that fails, the end reply is not
    // sent.
    flush();
    if (listened) send(ListEndReply{true});
}

ReadReply ReadDocument(const std::string& path)
{
    ReadReply reply;
    try {
        reply.text = document::ReadSource(path, reply.stamp);
        // Reached only when ReadSource has returned; a DocumentError leaves `read` false and puts
        // its message where the bytes would be.
        reply.read = true;
    } catch (const document::DocumentError& error) {
        reply.text = error.what();
    }
    return reply;
}

ReadReply ReadMeasuredData(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {false, {}, std::strerror(errno)};
    ReadReply reply{true, {}, {}};
    char block[65536];
    for (;;) {
        const ssize_t n = read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The text is made before close() below can overwrite errno.
            reply = {false, {}, std::strerror(errno)};
            break;
        }
        if (n == 0) break;
        reply.text.append(block, static_cast<std::size_t>(n));
        // Tested as the bytes arrive, because what is read need not be a regular file and may have
        // no end. Exactly 64 MiB still passes, and fits in a frame with its other fields.
        if (reply.text.size() > kMostMeasuredBytes) {
            reply = {false, {}, "more than 64 MiB: not a set of measurements"};
            break;
        }
    }
    close(fd);
    return reply;
}

ReadReply Answer(const ReadFileRequest& request)
{
    return request.kind == ReadFileRequest::Kind::Document ? ReadDocument(request.path)
                                                           : ReadMeasuredData(request.path);
}

WriteReply Answer(const WriteFileRequest& request)
{
    // A file gone meanwhile is written again: nobody's changes are lost.
    if (request.checkStamp) {
        const document::FileStamp there = document::StampOf(request.path);
        // Returns before TextFile is touched, and sends back the stamp found there.
        if (there.exists && there != request.expected) return {WriteReply::Outcome::Changed, 0, there};
    }
    TextFile file;
    // The cause is taken from errno, so no other call may come between Create and this reading of
    // it.
    if (!file.Create(request.path)) return {WriteReply::Outcome::CannotCreate, errno, {}};
    try {
        file.Write(request.bytes);
        // Stands inside the try as well: a CalcError from either call is answered with
        // WriteFailed, and with 0 if it carries no error number.
        file.Close();
    } catch (const CalcError& error) {
        return {WriteReply::Outcome::WriteFailed, error.data().errorNumber.value_or(0), {}};
    }
    return {WriteReply::Outcome::Written, 0, document::StampOf(request.path)};
}

}  // namespace

void Serve(const Request& request, const std::function<bool(const Reply&)>& send)
{
    std::visit(
        [&](const auto& asked) {
            // The test must be made at compile time, since no Answer takes a ListFolderRequest.
            // decay_t strips the const and the reference from the type of `asked`, without which
            // the types would never be the same.
            if constexpr (std::is_same_v<std::decay_t<decltype(asked)>, ListFolderRequest>) {
                List(asked, send);
            } else {
                send(Answer(asked));
            }
        },
        request);
}

}  // namespace suite::fs
