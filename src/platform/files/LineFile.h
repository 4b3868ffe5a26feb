#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/AtomicFile.h"

// A new file written a line at a time as a session goes on (a recording), so that whatever
// happens to the session the file holds every line up to the last one written. It is never
// written through a link and never over a file that exists: a name already taken is refused.
// A device or a pipe that exists (/dev/null, a FIFO) is written to as it is.
//
// A line that cannot be written whole (a full disk) is taken back where the file allows it, and
// no later line is written: the file ends in its last whole line.
class LineFile {
public:
    // Why file could not be made here; empty when it can be tried. Checked again when opening.
    static FileWriteResult CheckNew(const std::filesystem::path& file);

    // Check opened() before writing; error() says why it could not be opened.
    explicit LineFile(const std::filesystem::path& file);
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    bool opened() const { return fd >= 0; }
    // The first failure, opening or writing; empty while there was none.
    const std::string& error() const { return failure; }
    // The lines written whole so far.
    long lines() const { return linesWritten; }

    // The line and its newline, whole or not at all. False once anything failed.
    bool WriteLine(std::string_view line);
    // Everything written reaches the disk: some file systems tell of a full disk only then. False
    // once anything failed.
    bool Sync();

private:
    void Fail(std::string_view what, int error);

    int fd = -1;
    bool regular = false;  // a file whose end can be taken back, not a device
    off_t end = 0;         // of the last whole line
    long linesWritten = 0;
    std::string failure;
};
