#pragma once

#include <string>
#include <vector>

// The mounted volumes as the mount table lists them, read without asking any
// of them: a dead network share must not stop the drive box from filling.

namespace suite {

struct Mount {
    std::string device;  ///< what is mounted: "/dev/vda", "server:/export"
    std::string root;    ///< where, absolute: "/", "/mnt/share"
    std::string type;    ///< file system type: "ext4", "nfs", "fuse.sshfs"
};

/// The entries of a mount table in the format of /proc/self/mounts, in its
/// order; the octal escapes of spaces and the like are decoded.
std::vector<Mount> ParseMountTable(const std::string& text);

/// The process's mount table; empty when it cannot be read.
std::vector<Mount> ReadMountTable();

/// True for a volume a user keeps files on, false for the kernel's own
/// file systems (proc, sysfs, cgroup ...) and what is mounted under /dev,
/// /proc, /sys and /run.
bool HoldsUserFiles(const Mount& mount);

/// The root of the volume holding `folder` (absolute): the longest mount
/// root that is `folder` or one of the folders above it; "/" when none is.
std::string DriveOf(const std::string& folder, const std::vector<Mount>& mounts);

}  // namespace suite
