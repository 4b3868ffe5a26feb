#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>

// Text from outside the game read with a bound on its size, so that a file linked to /dev/zero
// or a line that never ends is a clear error instead of all the memory there is.
class BoundedText {
public:
    struct TooLong : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    struct Unreadable : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // "1 MB", "16 MB", "512 bytes": the bound as an error message gives it.
    static std::string Size(std::size_t bytes);

    // The whole file. Throws TooLong ("larger than 1 MB") past maxBytes, looked at before reading
    // where the file has a size and counted while reading where it has none (a pipe, a device),
    // and Unreadable with the reason (a folder, no such file, no permission).
    static std::string ReadFile(const std::filesystem::path& file, std::size_t maxBytes);

    // The next line without its newline; nothing at the end of the input. A last line without
    // a newline is a line, and sets lastLineCut. Throws TooLong ("longer than 1 MB") for a line of
    // more than maxBytes, having read no more of it than that, and Unreadable when the input fails.
    static std::optional<std::string> ReadLine(std::istream& in, std::size_t maxBytes,
                                               bool* lastLineCut = nullptr);
};
