/*
 * Starts a program with its output and error streams on two pipes, collects what it writes and
 * reaps it. Start hands the read ends to the new object; WaitForAny sleeps until some pipe has
 * news, Read drains both, and Wait collects the exit status. A descriptor of -1 marks a closed
 * pipe, and reaped records that the pid must no longer be signalled or waited for.
 */
#include "platform/os/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace {

// Both ends close on exec: another child started later must not hold our pipes open, or we would
// never see their end. The child's own copies are made by dup2, which clears the flag.
bool MakePipe(int fds[2], std::string& error) {
    if (pipe2(fds, O_CLOEXEC) == 0) return true;
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
}

void CloseIfOpen(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

std::string ChildProcess::Exit::Describe() const {
    if (signal != 0)
        return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    return "exit code " + std::to_string(code);
}

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::string& program,
                                                  const std::vector<std::string>& arguments,
                                                  std::string& error) {
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    if (!MakePipe(out, error)) return nullptr;
    if (!MakePipe(err, error)) {
        CloseIfOpen(out[0]);
        CloseIfOpen(out[1]);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The list must end in a null pointer; the other entries borrow the strings of arguments,
    // which outlive the call.
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write ends must go, or the pipes would stay open after the child exits and
    // Drain would never see their end.
    CloseIfOpen(out[1]);
    CloseIfOpen(err[1]);
    // posix_spawn returns its error number rather than setting errno.
    if (spawned != 0) {
        error = "cannot run " + program + ": " + std::strerror(spawned);
        CloseIfOpen(out[0]);
        CloseIfOpen(err[0]);
        return nullptr;
    }
    for (int fd : {out[0], err[0]}) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid, out[0], err[0]));
}

ChildProcess::~ChildProcess() {
    CloseIfOpen(outFd);
    CloseIfOpen(errFd);
    if (reaped) return;
    // SIGKILL cannot be caught, so the wait below needs no cooperation from the child, and it
    // leaves no zombie.
    kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
}

void ChildProcess::WaitForAny(const std::vector<ChildProcess*>& children, int timeoutMs) {
    std::vector<pollfd> fds;
    for (const ChildProcess* child : children)
        for (int fd : {child->outFd, child->errFd})
            if (fd >= 0) fds.push_back({fd, POLLIN, 0});
    // With every pipe closed, poll would only sleep out the timeout.
    if (fds.empty()) return;
    poll(fds.data(), fds.size(), timeoutMs);
}

// Reads what fd holds now into `into`, keeping at most its last `keep` bytes; closes fd at its end.
bool ChildProcess::Drain(int& fd, std::string& into, std::size_t keep) {
    char chunk[1 << 16];
    while (fd >= 0) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got > 0) {
            into.append(chunk, static_cast<std::size_t>(got));
            // With keep at 4096, 4000 bytes held and 1000 more read, the first 904 go.
            if (into.size() > keep) into.erase(0, into.size() - keep);
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        // Empty for now but still open; end of file or any other error falls through to the close.
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        CloseIfOpen(fd);
    }
    return false;
}

bool ChildProcess::Read() {
    // Both drains run before their results are combined, since || on the calls themselves would
    // skip standard error while output is open.
    const bool outOpen = Drain(outFd, output, output.max_size());
    const bool errOpen = Drain(errFd, errorTail, maxErrorBytes);
    return outOpen || errOpen;
}

ChildProcess::Exit ChildProcess::Wait() {
    if (reaped) return exit;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            reaped = true;  // not ours to wait for: never signal what may be another process now
            return exit;
        }
    }
    reaped = true;
    if (WIFEXITED(status)) exit = {WEXITSTATUS(status), 0};
    if (WIFSIGNALED(status)) exit = {-1, WTERMSIG(status)};
    return exit;
}
