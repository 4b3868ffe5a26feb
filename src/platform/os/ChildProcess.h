#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

// Another program run beside us: started from an argument vector, never through a shell, so no
// argument is ever read as shell syntax. Its standard output and standard error come back through
// pipes, read without blocking; its standard input is /dev/null. A child is never left behind: one
// still running when this goes is killed and waited for.
class ChildProcess {
public:
    // How a child ended.
    struct Exit {
        int code = -1;   // its exit code, or -1 when a signal ended it
        int signal = 0;  // the signal that ended it, or 0

        bool Succeeded() const { return signal == 0 && code == 0; }
        // "exit code 3", "killed by signal 9 (Killed)".
        std::string Describe() const;
    };

    // Standard error beyond this is dropped from the front: its last lines say why a child failed.
    static constexpr std::size_t maxErrorBytes = 4096;

    // Runs program (a path; not looked up in PATH) with arguments, the first of which is what the
    // child sees as its name. None, with the reason in error, when it cannot be started.
    static std::unique_ptr<ChildProcess> Start(const std::string& program,
                                               const std::vector<std::string>& arguments,
                                               std::string& error);

    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits up to timeoutMs for any of the children to have something to read or to close a pipe.
    static void WaitForAny(const std::vector<ChildProcess*>& children, int timeoutMs);

    // Takes in what the pipes hold now, without waiting. False once both pipes are closed: the
    // child is done writing.
    bool Read();
    // Standard output, everything read so far.
    const std::string& Output() const { return output; }
    // The last maxErrorBytes of standard error read so far.
    const std::string& ErrorTail() const { return errorTail; }

    // Waits for the child to end and says how it did. Once Read has returned false, this does not
    // wait long.
    Exit Wait();

    pid_t Pid() const { return pid; }

private:
    ChildProcess(pid_t pid, int outFd, int errFd) : pid(pid), outFd(outFd), errFd(errFd) {}
    static bool Drain(int& fd, std::string& into, std::size_t keep);

    pid_t pid;
    int outFd;
    int errFd;
    bool reaped = false;
    Exit exit;
    std::string output;
    std::string errorTail;
};
