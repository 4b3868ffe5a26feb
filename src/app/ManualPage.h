#pragma once

#include <string>
#include <string_view>

namespace CLI {
class App;
}  // namespace CLI

// The manual page of a command line, in roff, read off the same parser that prints --help: every
// flag of every shown group with what it takes, what it needs and what it cannot go with. The
// page's prose around the flags says what the program is, where it keeps its files and how it
// exits.
class ManualPage {
public:
    struct Program {
        std::string_view name;     // as typed: "pyramid"
        std::string_view summary;  // one line after the name, lower case, no full stop
        std::string_view version;
        std::string_view releaseDate;  // YYYY-MM-DD
    };

    static std::string Roff(const CLI::App& app, const Program& program);
    // Text as roff shows it literally: backslashes, dashes and a leading dot or quote escaped.
    static std::string Escaped(std::string_view text);
};
