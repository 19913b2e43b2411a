/*
 * Reads the kernel's list of mounts and answers questions about it: which mounts may hold a user's
 * files, and on which one a folder lies. ReadMountTable passes the live table to ParseMountTable,
 * which works on plain text alone. HoldsUserFiles and DriveOf then judge the parsed mounts, both
 * comparing paths by whole components through IsInside.
 */
#include "mount_table.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

namespace suite {

namespace {

/// "\040" and the like, as the kernel writes a space, tab, newline or
/// backslash in a mount table field.
std::string DecodeEscapes(const std::string& field)
{
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The first digit stops at 3 so that the value fits a byte: "\040" gives 0*64 + 4*8 + 0 =
        // 32, a space, and "\377" gives 255.
        const bool octal = field[i] == '\\' && i + 3 < field.size() &&
                           field[i + 1] >= '0' && field[i + 1] <= '3' && field[i + 2] >= '0' && field[i + 2] <= '7' &&
                           field[i + 3] >= '0' && field[i + 3] <= '7';
        if (octal) {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

bool IsInside(std::string_view folder, std::string_view root)
{
    if (root == "/") return true;
    // The character after the root must be a slash: "/mnt/a" is inside "/mnt", "/mnt2" is not.
    return folder.substr(0, root.size()) == root && (folder.size() == root.size() || folder[root.size()] == '/');
}

}  // namespace

std::vector<Mount> ParseMountTable(const std::string& text)
{
    std::vector<Mount> mounts;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        Mount mount;
        // Fields are split at whitespace first and decoded afterwards; the other way round, a
        // decoded space would cut a path in two.
        if (fields >> mount.device >> mount.root >> mount.type) {
            mount.device = DecodeEscapes(mount.device);
            mount.root = DecodeEscapes(mount.root);
            if (!mount.root.empty() && mount.root.front() == '/') mounts.push_back(mount);
        }
    }
    return mounts;
}

std::vector<Mount> ReadMountTable()
{
    std::ifstream table("/proc/self/mounts");
    std::ostringstream text;
    text << table.rdbuf();
    return ParseMountTable(text.str());
}

bool HoldsUserFiles(const Mount& mount)
{
    static constexpr std::array<std::string_view, 22> kKernelTypes = {
        "proc",       "sysfs",    "devtmpfs",  "devpts",      "cgroup",     "cgroup2",     "mqueue",    "debugfs",
        "tracefs",    "securityfs", "pstore",  "bpf",         "configfs",   "fusectl",     "hugetlbfs", "autofs",
        "binfmt_misc", "rpc_pipefs", "nsfs",   "rootfs",      "efivarfs",   "selinuxfs"};
    for (std::string_view type : kKernelTypes) {
        if (mount.type == type) return false;
    }
    for (std::string_view system : {"/dev", "/proc", "/sys", "/run", "/var/run", "/var/lock"}) {
        if (IsInside(mount.root, system)) return false;
    }
    return true;
}

std::string DriveOf(const std::string& folder, const std::vector<Mount>& mounts)
{
    std::string drive = "/";
    for (const Mount& mount : mounts) {
        // The longest root wins, whatever the order of the table: with "/home" and "/home/me"
        // mounted, "/home/me/x" gives "/home/me".
        if (mount.root.size() > drive.size() && IsInside(folder, mount.root)) drive = mount.root;
    }
    return drive;
}

}  // namespace suite
