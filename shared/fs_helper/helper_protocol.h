#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "file_stamp.h"
#include "wire_format.h"

// What a program asks its file-system helper (solventsuite-fs-helper) and
// what the helper says back: one request a helper, on its standard input;
// one reply on its standard output (a folder's list: entries as they are
// read, then its end). Each frame is the version, the kind (the index of its
// type in Request or Reply) and the type's fields; see wire_format.h.

namespace suite::fs {

/// Bump with any change to a request or a reply.
inline constexpr std::uint8_t kProtocolVersion = 1;

/// Is the volume mounted at `root` ready: a folder with room for files?
struct ProbeVolumeRequest {
    std::string root;
};

/// Can `folder` be opened: its volume, the folder and its first entries?
struct ProbeFolderRequest {
    std::string folder;
};

/// The subfolders and files of `folder`, as they are read.
struct ListFolderRequest {
    std::string folder;
};

/// A file's bytes.
struct ReadFileRequest {
    enum class Kind : std::uint8_t {
        Document,      ///< a regular file of 1 MiB at most, with its stamp (document::ReadSource)
        MeasuredData,  ///< anything that reads, 64 MiB at most
    };
    std::string path;
    Kind kind = Kind::Document;
};

/// Writes `bytes` to `path` whole or not at all (suite::TextFile), when
/// `checkStamp` is false or the file there is `expected` (or gone).
struct WriteFileRequest {
    std::string path;
    std::string bytes;
    bool checkStamp = false;
    document::FileStamp expected;
};

using Request = std::variant<ProbeVolumeRequest, ProbeFolderRequest, ListFolderRequest, ReadFileRequest,
                             WriteFileRequest>;

/// The answer to a probe.
struct ProbeReply {
    bool yes = false;
};

/// Entries of a listed folder read since the last.
struct EntriesReply {
    struct Entry {
        bool folder = false;  ///< a subfolder or a link to one; anything else is a file
        std::string name;
    };
    std::vector<Entry> entries;
};

/// The end of a listed folder.
struct ListEndReply {
    bool readable = false;  ///< read to its end; false when it could not be opened
};

/// A file read, or why not.
struct ReadReply {
    bool read = false;
    document::FileStamp stamp;  ///< of the file the bytes came from (documents only)
    std::string text;           ///< the bytes, or the error's text
};

/// What became of a write.
struct WriteReply {
    enum class Outcome : std::uint8_t {
        Written,       ///< in place; `stamp` is the new file's
        Changed,       ///< not written: the file there is not the expected one; `stamp` is its
        CannotCreate,  ///< not written: TextFile::Create failed with `errorNumber`
        WriteFailed,   ///< not written, an earlier file unchanged: the write failed with `errorNumber`
    };
    Outcome outcome = Outcome::CannotCreate;
    std::int32_t errorNumber = 0;
    document::FileStamp stamp;
};

using Reply = std::variant<ProbeReply, EntriesReply, ListEndReply, ReadReply, WriteReply>;

/// The request or reply as a whole frame, length first.
std::string EncodeFrame(const Request& request);
std::string EncodeFrame(const Reply& reply);

/// A frame's payload (without its length) back as a request or a reply;
/// throws ProtocolError for anything else.
Request DecodeRequest(std::string_view payload);
Reply DecodeReply(std::string_view payload);

}  // namespace suite::fs
