#pragma once

#include <cstdint>
#include <string>

// A document's file as it is on disk: its bytes and what tells one version
// of it from the next, for a window that reads and saves it where it may not
// wait (a helper process) and must not write over another program's changes.

namespace suite::document {

/// What tells one version of a file on disk from another: another program's
/// save changes its size, its modification time or (saved by a rename) its
/// inode.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;           ///< [bytes]
    std::int64_t modifiedNs = 0;     ///< modification time [ns since the epoch]

    bool operator==(const FileStamp&) const = default;
};

/// The stamp of the file at `path` now; `exists` is false when nothing is there.
FileStamp StampOf(const std::string& path);

/// Reads a document's bytes from `path` (at most kMaxFileBytes), with the
/// stamp of the file they came from. Throws DocumentError "<path>: <what>"
/// as Load does.
std::string ReadSource(const std::string& path, FileStamp& stamp);

}  // namespace suite::document
