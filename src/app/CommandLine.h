#pragma once

#include <string>
#include <variant>

#include "app/Options.h"

// Either the options to run with, or what to print and the exit code (help, version, bad flags).
struct CommandLineExit {
    std::string message;
    int exitCode;
};

std::variant<Options, CommandLineExit> ParseCommandLine(int argc, const char* const* argv);

// The manual page (roff) of the same flags that --help lists.
std::string CommandLineManual();

// The per-user folder for saves: $XDG_DATA_HOME/pyramid, else ~/.local/share/pyramid.
std::filesystem::path DefaultDataDir();
