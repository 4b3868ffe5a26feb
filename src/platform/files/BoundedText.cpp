/*
 * Reads files and stream lines into strings under a byte limit, throwing once it is passed.
 * ReadLine is called repeatedly on one stream, which carries position and end state between calls.
 * Both readers word the limit through Size.
 */
#include "platform/files/BoundedText.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <system_error>

std::string BoundedText::Size(std::size_t bytes) {
    constexpr std::size_t megabyte = 1 << 20;
    // Only exact multiples are shortened: 1048576 gives "1 MB", 1048577 gives "1048577 bytes".
    if (bytes >= megabyte && bytes % megabyte == 0) return std::to_string(bytes / megabyte) + " MB";
    return std::to_string(bytes) + " bytes";
}

std::string BoundedText::ReadFile(const std::filesystem::path& file, std::size_t maxBytes) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) throw Unreadable("it is a folder");
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > maxBytes) throw TooLong("larger than " + Size(maxBytes));
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Unreadable(std::strerror(errno));
    std::string text;
    char chunk[4096];
    // The last, short read fails yet still delivers bytes, hence gcount: 5000 bytes arrive as
    // 4096, then 904, then 0 ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes) throw TooLong("larger than " + Size(maxBytes));
    }
    if (in.bad()) throw Unreadable("a read failed");
    return text;
}

std::optional<std::string> BoundedText::ReadLine(std::istream& in, std::size_t maxBytes,
                                                 bool* lastLineCut) {
    if (lastLineCut) *lastLineCut = false;
    const std::istream::sentry ready(in, true);
    if (!ready) {
        if (in.bad()) throw Unreadable("a read failed");
        return std::nullopt;
    }
    // Straight from the buffer: a replay of many megabytes is read a character at a time.
    std::streambuf& buffer = *in.rdbuf();
    std::string line;
    using Traits = std::istream::traits_type;
    for (Traits::int_type c = buffer.sbumpc(); c != Traits::eof(); c = buffer.sbumpc()) {
        if (c == '\n') return line;
        // Tested after the newline, so a line of exactly maxBytes passes: with 3, "abc" and its
        // newline return, "abcd" throws at the d.
        if (line.size() >= maxBytes) throw TooLong("longer than " + Size(maxBytes));
        line.push_back(Traits::to_char_type(c));
    }
    // sbumpc leaves the stream's state alone, so the end is recorded by hand; the next call's
    // sentry then fails.
    in.setstate(std::ios::eofbit);
    if (line.empty()) {
        in.setstate(std::ios::failbit);
        return std::nullopt;
    }
    if (lastLineCut) *lastLineCut = true;
    return line;
}
