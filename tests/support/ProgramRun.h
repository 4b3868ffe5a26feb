/*
 * Runs the game binary through a shell and gathers its exit code, output lines and error text,
 * with helpers to quote paths and to read and write files line by line. Standard input and
 * standard error travel through files in the caller's folder, because the shell run hands back
 * standard output alone.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/ShellRun.h"
#include "support/TempDir.h"

// The real binary run to its end, with what it wrote on each stream.
struct ProgramRun {
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output
    std::string errors;              // standard error
};

// The real binary with those flags (quoted by the caller where needed).
inline ProgramRun Pyramid(const TempDir& dir, const std::string& flags,
                          const std::string& input = "") {
    const auto in = dir.path() / "stdin.txt";
    const auto err = dir.path() / "stderr.txt";
    // The temporary stream closes at the end of this statement, so the input is on disk before the
    // shell opens it.
    std::ofstream(in) << input;
    const std::string command = std::string(PYRAMID_BINARY) + " " + flags + " < '" + in.string() +
                                "' 2> '" + err.string() + "'";
    const ShellRun shell = RunShell(command);
    ProgramRun run;
    run.exitCode = shell.exitCode;
    std::istringstream lines(shell.output);
    // Blank lines are kept: "a\n\nb" gives three entries, the middle one empty.
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    std::ifstream errors(err);
    run.errors.assign(std::istreambuf_iterator<char>(errors), {});
    return run;
}

inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// A file that cannot be opened gives an empty list, just as an empty file does.
inline std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const std::string& line : lines) out << line << '\n';
}
