#pragma once

#include <csignal>
#include <sys/resource.h>

namespace suite::testing {

/// Lowers the file-size limit of the process, as a full disk would stop a
/// writer, with SIGXFSZ ignored so that the write fails with EFBIG instead of
/// ending the process; puts the limit and the signal's action back when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        savedAction_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedAction_);
    }

private:
    rlimit saved_{};
    void (*savedAction_)(int) = nullptr;
};

}  // namespace suite::testing
