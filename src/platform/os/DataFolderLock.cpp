#include "platform/os/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>

// Never through a link: a lock file that is one would have its target truncated and written, or
// a dangling one's target made. A link is a lock file that cannot be used.
DataFolderLock::DataFolderLock(std::filesystem::path lockFile) : file(std::move(lockFile)) {
    const int opened = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (opened < 0) {
        error = std::system_category().message(errno);
        return;
    }
    if (flock(opened, LOCK_EX | LOCK_NB) != 0) {
        heldElsewhere = errno == EWOULDBLOCK;
        error = std::system_category().message(errno);
        if (heldElsewhere) holder = ReadHolder();
        close(opened);
        return;
    }
    fd = opened;
    const std::string pid = std::to_string(getpid()) + "\n";
    // The id only serves the message of the one turned away: the lock holds without it.
    if (ftruncate(fd, 0) != 0 ||
        pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        error = std::system_category().message(errno);
}

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) close(fd);
}

// Read from a fresh descriptor: the holder may be writing its id at this very moment, and an
// empty or torn file names nobody.
std::optional<pid_t> DataFolderLock::ReadHolder() const {
    const int reader = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (reader < 0) return std::nullopt;
    char text[32];
    const ssize_t size = read(reader, text, sizeof text);
    close(reader);
    if (size <= 0) return std::nullopt;
    pid_t pid = 0;
    const auto [end, result] = std::from_chars(text, text + size, pid);
    if (result != std::errc() || pid <= 0 || end == text + size || *end != '\n')
        return std::nullopt;
    return pid;
}
