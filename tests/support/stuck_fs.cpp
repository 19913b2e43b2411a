// A FUSE file system that never answers one kind of request, for tests of
// what a dead network share does to a program:
//
//   stuck_fs statfs|readdir <mount point>
//
// It mounts an empty folder at <mount point> and says "mounted" on its
// standard output. Requests of the named kind wait until its standard input
// is closed (the test's teardown) and then fail with EIO; every other request
// is answered at once. It ends when it is unmounted or terminated.

#define FUSE_USE_VERSION 31
#include <fuse.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>

namespace {

bool stuckStatfs = false;
bool stuckReaddir = false;

std::mutex releaseMutex;
std::condition_variable releasedChanged;
bool released = false;

void WaitForRelease()
{
    std::unique_lock lock(releaseMutex);
    releasedChanged.wait(lock, [] { return released; });
}

int GetAttr(const char* path, struct stat* st, fuse_file_info*)
{
    std::memset(st, 0, sizeof *st);
    if (std::strcmp(path, "/") != 0) return -ENOENT;
    st->st_mode = S_IFDIR | 0755;
    st->st_nlink = 2;
    return 0;
}

int ReadDir(const char*, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags)
{
    if (stuckReaddir) {
        WaitForRelease();
        return -EIO;
    }
    fill(buffer, ".", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    fill(buffer, "..", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    return 0;
}

int StatFs(const char*, struct statvfs* st)
{
    if (stuckStatfs) {
        WaitForRelease();
        return -EIO;
    }
    std::memset(st, 0, sizeof *st);
    st->f_bsize = st->f_frsize = 4096;
    st->f_blocks = st->f_bfree = st->f_bavail = 1024;
    st->f_namemax = 255;
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3 || (std::string_view(argv[1]) != "statfs" && std::string_view(argv[1]) != "readdir")) {
        std::fprintf(stderr, "usage: stuck_fs statfs|readdir <mount point>\n");
        return 2;
    }
    stuckStatfs = std::string_view(argv[1]) == "statfs";
    stuckReaddir = !stuckStatfs;

    fuse_operations operations{};
    operations.getattr = GetAttr;
    operations.readdir = ReadDir;
    operations.statfs = StatFs;
    fuse_args args = FUSE_ARGS_INIT(0, nullptr);
    fuse_opt_add_arg(&args, argv[0]);
    fuse_opt_add_arg(&args, "-ofsname=stuck_fs,subtype=stuck");
    fuse* fs = fuse_new(&args, &operations, sizeof operations, nullptr);
    if (!fs || fuse_mount(fs, argv[2]) != 0) {
        std::fprintf(stderr, "stuck_fs: cannot mount at %s\n", argv[2]);
        return 1;
    }
    fuse_set_signal_handlers(fuse_get_session(fs));
    std::thread([] {
        char byte = 0;
        while (read(STDIN_FILENO, &byte, 1) > 0) {
        }
        const std::lock_guard lock(releaseMutex);
        released = true;
        releasedChanged.notify_all();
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
