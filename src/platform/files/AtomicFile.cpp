#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

namespace {

FileWriteResult Failed(std::string_view what, int error) {
    return {std::string(what) + ": " + std::strerror(error)};
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// A link is followed, so that the file it points at is replaced and the link stays.
std::filesystem::path Resolved(const std::filesystem::path& target) {
    std::error_code error;
    if (!std::filesystem::is_symlink(target, error)) return target;
    const std::filesystem::path real = std::filesystem::canonical(target, error);
    return error ? target : real;
}

bool WriteAll(int fd, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// The temporary's name is unique to this process and attempt, and O_EXCL makes sure it is ours
// (a link planted at its name is not followed). A new file's permissions follow the umask; one
// that replaces a file takes that file's, which only the owner may set.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    static std::atomic<unsigned> attempt = 0;
    struct stat replaced {};
    const bool replaces = ::stat(target.c_str(), &replaced) == 0;
    for (int tries = 0; tries < 100; ++tries) {
        temporary = target;
        temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt++);
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd >= 0 && replaces && ::fchmod(fd, replaced.st_mode & 07777) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            errno = error;
            return -1;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// Root may write to any file: a file that nobody may write to is read-only for us too.
bool IsReadOnly(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return false;
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::access(file.c_str(), W_OK) != 0;
}

}  // namespace

FileWriteResult AtomicFile::CheckTarget(const std::filesystem::path& target) {
    if (target.empty()) return {"no file name"};
    if (target.native().find('\0') != std::string::npos) return {"the name holds a NUL byte"};
    std::error_code error;
    const auto status = std::filesystem::status(target, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return {"not a regular file"};
    if (std::filesystem::exists(status) && IsReadOnly(target))
        return {"the file is read-only: it is not replaced"};
    const std::filesystem::path folder = FolderOf(Resolved(target));
    if (!std::filesystem::is_directory(folder, error)) return {"no folder " + folder.string()};
    if (::access(folder.c_str(), W_OK) != 0) return Failed("folder " + folder.string(), errno);
    return {};
}

FileWriteResult AtomicFile::Write(const std::filesystem::path& target,
                                  std::span<const std::byte> bytes) {
    if (FileWriteResult check = CheckTarget(target); !check) return check;
    const std::filesystem::path real = Resolved(target);
    std::filesystem::path temporary;
    const int fd = CreateTemporary(real, temporary);
    if (fd < 0) return Failed("cannot create a file in " + FolderOf(real).string(), errno);

    // fsync before the rename: some file systems report a full disk only when the data goes out,
    // and a rename of a file whose data never arrived would leave an empty picture.
    FileWriteResult result;
    if (!WriteAll(fd, bytes)) result = Failed("write", errno);
    if (result && ::fsync(fd) != 0) result = Failed("flush to disk", errno);
    if (::close(fd) != 0 && result) result = Failed("close", errno);
    if (result && ::rename(temporary.c_str(), real.c_str()) != 0)
        result = Failed("rename into place", errno);
    if (!result) ::unlink(temporary.c_str());
    return result;
}
