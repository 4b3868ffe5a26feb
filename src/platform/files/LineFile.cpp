#include "platform/files/LineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// A name that already holds something a recording could go to without replacing anything.
bool IsDeviceOrPipe(const struct stat& status) {
    return S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode);
}

// Why an existing name is not ours to write, or nothing when it is a device or a pipe.
std::string Taken(const std::filesystem::path& file) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0) return "";
    if (S_ISLNK(status.st_mode)) return "it is a link: a recording is never written through one";
    if (IsDeviceOrPipe(status)) return "";
    return "it exists: a recording never replaces a file";
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

FileWriteResult LineFile::CheckNew(const std::filesystem::path& file) {
    if (file.empty()) return {"no file name"};
    if (file.native().find('\0') != std::string::npos) return {"the name holds a NUL byte"};
    if (std::string taken = Taken(file); !taken.empty()) return {taken};
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, error))) return {};
    const std::filesystem::path folder = FolderOf(file);
    if (!std::filesystem::is_directory(folder, error)) return {"no folder " + folder.string()};
    if (::access(folder.c_str(), W_OK) != 0)
        return {"folder " + folder.string() + ": " + std::strerror(errno)};
    return {};
}

LineFile::LineFile(const std::filesystem::path& file) {
    // O_EXCL makes the name ours or fails; with it, a link at the name is never followed.
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
        regular = true;
        return;
    }
    if (errno != EEXIST) {
        Fail("", errno);
        return;
    }
    if (std::string taken = Taken(file); !taken.empty()) {
        failure = taken;
        return;
    }
    fd = ::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        Fail("", errno);
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !IsDeviceOrPipe(status)) {
        ::close(fd);
        fd = -1;
        failure = "it exists: a recording never replaces a file";
    }
}

LineFile::~LineFile() {
    if (fd >= 0) ::close(fd);
}

void LineFile::Fail(std::string_view what, int error) {
    if (!failure.empty()) return;
    failure = what.empty() ? std::strerror(error) : std::string(what) + ": " + std::strerror(error);
}

bool LineFile::WriteLine(std::string_view line) {
    if (fd < 0 || !failure.empty()) return false;
    std::string text(line);
    text += '\n';
    std::string_view left = text;
    while (!left.empty()) {
        const ssize_t written = ::write(fd, left.data(), left.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            Fail("", written == 0 ? EIO : errno);
            // A line cut short would read as damage: the file ends at the line before it.
            if (regular && ::ftruncate(fd, end) == 0) ::lseek(fd, end, SEEK_SET);
            return false;
        }
        left.remove_prefix(static_cast<std::size_t>(written));
    }
    end += static_cast<off_t>(text.size());
    ++linesWritten;
    return true;
}

bool LineFile::Sync() {
    if (fd < 0 || !failure.empty()) return false;
    // A device or a pipe has no disk to flush to.
    if (regular && ::fsync(fd) != 0) Fail("flush to disk", errno);
    return failure.empty();
}
