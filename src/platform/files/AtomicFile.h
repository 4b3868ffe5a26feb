#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

// What a write that may fail answers: nothing on success, otherwise why, in a few words.
struct FileWriteResult {
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Files written whole or not at all: the bytes go to a temporary file beside the target, which
// replaces the target only once every write, the flush to disk and the close have succeeded. A
// full disk or a failing device leaves the old file (or none) and no temporary behind. A file
// replaced keeps its permissions (a private picture stays private), and a read-only one is not
// replaced at all. A link is followed: the file it points at is replaced and the link stays.
class AtomicFile {
public:
    // Why target cannot take a whole-file write, or an empty result when it can be tried: it must
    // be a path without NUL bytes, in an existing folder we may write to, naming a regular file
    // we may write to or nothing yet. A device such as /dev/full is refused: nothing can be
    // renamed over it.
    static FileWriteResult CheckTarget(const std::filesystem::path& target);

    static FileWriteResult Write(const std::filesystem::path& target,
                                 std::span<const std::byte> bytes);
};
