// A FUSE file system that answers, then dies, as a network share whose server
// goes away does:
//
//   dying_fs <mount point>
//
// It mounts an empty folder at <mount point>, holds the files written there
// in memory, and says "mounted" on its standard output. Once a line "die"
// comes on its standard input it says "dead", and every request from then on
// waits until its standard input is closed (the test's teardown) and then
// fails with EIO. The kernel keeps
// what it has looked up for an hour, as a share's client keeps its cache: a
// name seen before still stats, while opening, creating or listing waits. It
// ends when it is unmounted or terminated.

#define FUSE_USE_VERSION 31
#include <fuse.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

std::mutex mutex;
std::condition_variable changed;
bool dead = false;
bool released = false;

struct File {
    std::string bytes;
    mode_t mode = 0644;
    timespec modified{};
};
std::map<std::string, File> files;  ///< by name, the root holds nothing else

/// Waits out a dead share; true when the request may be answered.
bool Alive()
{
    std::unique_lock lock(mutex);
    if (!dead) return true;
    changed.wait(lock, [] { return released; });
    return false;
}

timespec Now()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

/// The file named by `path` ("/name"), or nullptr.
File* Find(const char* path)
{
    const auto found = files.find(path + 1);
    return found == files.end() ? nullptr : &found->second;
}

void* Init(fuse_conn_info*, fuse_config* config)
{
    config->entry_timeout = 3600;
    config->attr_timeout = 3600;
    config->negative_timeout = 0;
    config->use_ino = 0;
    return nullptr;
}

int GetAttr(const char* path, struct stat* st, fuse_file_info*)
{
    if (!Alive()) return -EIO;
    const std::lock_guard lock(mutex);
    std::memset(st, 0, sizeof *st);
    if (std::strcmp(path, "/") == 0) {
        st->st_mode = S_IFDIR | 0755;
        st->st_nlink = 2;
        return 0;
    }
    const File* file = Find(path);
    if (!file) return -ENOENT;
    st->st_mode = S_IFREG | file->mode;
    st->st_nlink = 1;
    st->st_size = static_cast<off_t>(file->bytes.size());
    st->st_mtim = file->modified;
    return 0;
}

int ReadDir(const char*, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags)
{
    if (!Alive()) return -EIO;
    const std::lock_guard lock(mutex);
    fill(buffer, ".", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    fill(buffer, "..", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    for (const auto& [name, file] : files) fill(buffer, name.c_str(), nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    return 0;
}

int Create(const char* path, mode_t mode, fuse_file_info*)
{
    if (!Alive()) return -EIO;
    const std::lock_guard lock(mutex);
    File& file = files[path + 1];
    file.mode = mode & 07777;
    file.modified = Now();
    return 0;
}

int Open(const char* path, fuse_file_info*)
{
    if (!Alive()) return -EIO;
    const std::lock_guard lock(mutex);
    return Find(path) ? 0 : -ENOENT;
}

int Read(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info*)
{
    if (!Alive()) return -EIO;
    const std::lock_guard lock(mutex);
    const File* file = Find(path);
    if (!file) return -ENOENT;
    if (static_cast<size_t>(offset) >= file->bytes.size()) return 0;
    const size_t length = std::min(size, file->bytes.size() - static_cast<size_t>(offset));
    std::memcpy(buffer, file->bytes.data() + offset, length);
    return static_cast<int>(length);
}

int Write(const char* path, const char* buffer, size_t size, off_t offset, fuse_file_info*)
{
    if (!Alive()) return -EIO;
    const std::lock_guard lock(mutex);
    File* file = Find(path);
    if (!file) return -ENOENT;
    if (file->bytes.size() < static_cast<size_t>(offset) + size) file->bytes.resize(static_cast<size_t>(offset) + size);
    std::memcpy(file->bytes.data() + offset, buffer, size);
    file->modified = Now();
    return static_cast<int>(size);
}

int Truncate(const char* path, off_t size, fuse_file_info*)
{
    if (!Alive()) return -EIO;
    const std::lock_guard lock(mutex);
    File* file = Find(path);
    if (!file) return -ENOENT;
    file->bytes.resize(static_cast<size_t>(size));
    file->modified = Now();
    return 0;
}

int Chmod(const char* path, mode_t mode, fuse_file_info*)
{
    if (!Alive()) return -EIO;
    const std::lock_guard lock(mutex);
    File* file = Find(path);
    if (file) file->mode = mode & 07777;
    return file ? 0 : -ENOENT;
}

int Utimens(const char* path, const timespec times[2], fuse_file_info*)
{
    if (!Alive()) return -EIO;
    const std::lock_guard lock(mutex);
    File* file = Find(path);
    if (file) file->modified = times ? times[1] : Now();
    return file ? 0 : -ENOENT;
}

int Unlink(const char* path)
{
    if (!Alive()) return -EIO;
    const std::lock_guard lock(mutex);
    return files.erase(path + 1) ? 0 : -ENOENT;
}

int Rename(const char* from, const char* to, unsigned int)
{
    if (!Alive()) return -EIO;
    const std::lock_guard lock(mutex);
    const auto found = files.find(from + 1);
    if (found == files.end()) return -ENOENT;
    File moved = found->second;
    files.erase(found);
    files[to + 1] = moved;
    return 0;
}

int Fsync(const char*, int, fuse_file_info*)
{
    return Alive() ? 0 : -EIO;
}

int StatFs(const char*, struct statvfs* st)
{
    if (!Alive()) return -EIO;
    std::memset(st, 0, sizeof *st);
    st->f_bsize = st->f_frsize = 4096;
    st->f_blocks = st->f_bfree = st->f_bavail = 1024;
    st->f_namemax = 255;
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dying_fs <mount point>\n");
        return 2;
    }
    fuse_operations operations{};
    operations.init = Init;
    operations.getattr = GetAttr;
    operations.readdir = ReadDir;
    operations.create = Create;
    operations.open = Open;
    operations.read = Read;
    operations.write = Write;
    operations.truncate = Truncate;
    operations.chmod = Chmod;
    operations.utimens = Utimens;
    operations.unlink = Unlink;
    operations.rename = Rename;
    operations.fsync = Fsync;
    operations.fsyncdir = Fsync;
    operations.statfs = StatFs;
    fuse_args args = FUSE_ARGS_INIT(0, nullptr);
    fuse_opt_add_arg(&args, argv[0]);
    fuse_opt_add_arg(&args, "-ofsname=dying_fs,subtype=dying");
    fuse* fs = fuse_new(&args, &operations, sizeof operations, nullptr);
    if (!fs || fuse_mount(fs, argv[1]) != 0) {
        std::fprintf(stderr, "dying_fs: cannot mount at %s\n", argv[1]);
        return 1;
    }
    fuse_set_signal_handlers(fuse_get_session(fs));
    std::thread([] {
        std::string line;
        char byte = 0;
        while (read(STDIN_FILENO, &byte, 1) > 0) {
            if (byte != '\n') {
                line += byte;
                continue;
            }
            if (line == "die") {
                {
                    const std::lock_guard lock(mutex);
                    dead = true;
                }
                std::puts("dead");
                std::fflush(stdout);
            }
            line.clear();
        }
        const std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }).detach();
    std::puts("mounted");
    std::fflush(stdout);

    const int result = fuse_loop_mt(fs, 0);
    fuse_remove_signal_handlers(fuse_get_session(fs));
    fuse_unmount(fs);
    fuse_destroy(fs);
    fuse_opt_free_args(&args);
    return result == 0 ? 0 : 1;
}
