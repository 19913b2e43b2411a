#pragma once

// A folder of many empty files and subfolders, made in a temporary folder of
// the benchmark's own and removed again with it.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

class BigFolder {
public:
    /// An empty folder (files = folders = 0) or one of `files` files and `folders` subfolders.
    BigFolder(int files, int folders)
    {
        char pattern[] = "/tmp/bench-folder-XXXXXX";
        if (mkdtemp(pattern)) path_ = pattern;
        char name[32];
        for (int i = 0; i < folders && ok_; ++i) {
            std::snprintf(name, sizeof name, "/Folder %05d", i);
            ok_ = mkdir((path_ + name).c_str(), 0755) == 0;
        }
        for (int i = 0; i < files && ok_; ++i) {
            std::snprintf(name, sizeof name, "/result %06d.txt", i);
            const int fd = open((path_ + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            ok_ = fd >= 0 && close(fd) == 0;
        }
    }
    BigFolder(const BigFolder&) = delete;
    BigFolder& operator=(const BigFolder&) = delete;

    ~BigFolder()
    {
        if (path_.empty()) return;
        if (DIR* dir = opendir(path_.c_str())) {
            const int fd = dirfd(dir);
            while (const dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name == "." || name == "..") continue;
                if (unlinkat(fd, name.c_str(), 0) != 0) unlinkat(fd, name.c_str(), AT_REMOVEDIR);
            }
            closedir(dir);
        }
        rmdir(path_.c_str());
    }

    bool Made() const { return ok_ && !path_.empty(); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool ok_ = true;
};

/// The folder the measurements ask for: 200,000 files and 2,000 subfolders.
constexpr int kBigFolderFiles = 200000;
constexpr int kBigFolderFolders = 2000;

}  // namespace bench
