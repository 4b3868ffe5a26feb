#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

// A shell command line run to its end: what it wrote on standard output, and its exit code (-1
// when it could not be started or did not exit by itself).
struct ShellRun {
    int exitCode = -1;
    std::string output;
};

inline ShellRun RunShell(const std::string& command) {
    ShellRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[1 << 16];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
