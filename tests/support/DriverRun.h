/*
 * Runs the binary through the shell and turns its standard output into parsed JSON. RunDriver
 * writes the script into the data folder, feeds it to the binary through a redirect, then splits
 * the output by line, so the folder must exist beforehand.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ShellRun.h"

// One headless run of the real binary on a data folder, fed the given driver lines on stdin.
struct DriverRun {
    int exitCode = -1;
    std::vector<nlohmann::json> replies;  // one per reply line
    std::string rawOutput;
};

inline DriverRun RunDriver(const std::filesystem::path& dataDir, const std::string& script,
                           const std::string& extraFlags = "", int seed = 1) {
    const auto scriptFile = dataDir / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the shell opens it.
    std::ofstream(scriptFile) << script;
    const std::string command = std::string(PYRAMID_BINARY) + " --headless --seed " +
                                std::to_string(seed) + " --data-dir '" + dataDir.string() + "' " +
                                extraFlags + " --script - < '" + scriptFile.string() +
                                "' 2>/dev/null";
    ShellRun shell = RunShell(command);
    DriverRun run{shell.exitCode, {}, std::move(shell.output)};
    std::size_t start = 0;
    while (start < run.rawOutput.size()) {
        // The last line may lack a newline: for "1\n2" the ends are 1 and 3. A final newline adds
        // no empty reply, but a blank line in between makes parse throw.
        const std::size_t end = std::min(run.rawOutput.find('\n', start), run.rawOutput.size());
        run.replies.push_back(nlohmann::json::parse(run.rawOutput.substr(start, end - start)));
        start = end + 1;
    }
    return run;
}
