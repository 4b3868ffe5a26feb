#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

// Keeps a folder to one process at a time, for as long as the lock lives: an exclusive advisory
// lock on a lock file in it, which also holds the owner's process id as text for whoever is
// turned away. The kernel drops the lock when the process ends, however it ends, so a crash or a
// kill never leaves the folder locked; the file itself is left in place, since removing it would
// let a third process lock a new file while a second still waits on the old one.
class DataFolderLock {
public:
    // Tries once, without waiting.
    explicit DataFolderLock(std::filesystem::path lockFile);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Held() const { return fd >= 0; }
    // True when another process holds the lock, as opposed to the lock file being unusable.
    bool HeldElsewhere() const { return heldElsewhere; }
    // The process holding the lock elsewhere, when its lock file names one.
    std::optional<pid_t> Holder() const { return holder; }
    // Why the lock file could not be used, when it could not.
    const std::string& Error() const { return error; }

private:
    std::optional<pid_t> ReadHolder() const;

    std::filesystem::path file;
    int fd = -1;
    bool heldElsewhere = false;
    std::optional<pid_t> holder;
    std::string error;
};
