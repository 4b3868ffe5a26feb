#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

// While alive, no file of this process or its children can grow beyond the limit: a write past it
// fails as on a full disk (EFBIG instead of ENOSPC), without needing a small disk to fill.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes) {
        previousSignal = signal(SIGXFSZ, SIG_IGN);  // else the kernel ends the process instead
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous);
        signal(SIGXFSZ, previousSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous{};
    sighandler_t previousSignal;
};
