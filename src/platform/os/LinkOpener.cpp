#include "platform/os/LinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <system_error>

extern char** environ;

namespace {

// The opener's own input and output go nowhere: the driver's lines come in on standard input and
// its replies go out on standard output. Its complaints still reach the log on standard error.
// The game's files and sockets stay the game's.
class QuietChild {
public:
    QuietChild() {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
#ifdef __GLIBC__  // a glibc call; the web build links no opener at all
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    }
    ~QuietChild() { posix_spawn_file_actions_destroy(&actions); }
    QuietChild(const QuietChild&) = delete;
    QuietChild& operator=(const QuietChild&) = delete;

    const posix_spawn_file_actions_t* get() const { return &actions; }

private:
    posix_spawn_file_actions_t actions;
};

}  // namespace

LinkOpener::LinkOpener(std::optional<std::string> program) : program(std::move(program)) {}

LinkOpener::~LinkOpener() { ReapFinished(); }

bool LinkOpener::Open(const std::string& link) {
    ReapFinished();
    if (!program) {
        spdlog::info("No desktop to open the link on: {}", link);
        return true;
    }
    const QuietChild child;
    // The argument vector is handed over as it is: no shell reads the link.
    std::string name = *program;
    std::string argument = link;
    char* const argv[] = {name.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (const int error = posix_spawnp(&pid, program->c_str(), child.get(), nullptr, argv, environ);
        error != 0) {
        spdlog::warn("Could not start {} to open {}: {}", *program, link,
                     std::system_category().message(error));
        return false;
    }
    spdlog::info("Opening {} with {}", link, *program);
    running.push_back({pid, link});
    return true;
}

void LinkOpener::ReapFinished() {
    std::erase_if(running, [this](const Started& started) {
        int status = 0;
        const pid_t ended = waitpid(started.pid, &status, WNOHANG);
        if (ended == 0) return false;  // still running
        if (ended == started.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            spdlog::warn("{} could not open {} ({})", *program, started.link,
                         WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                           : std::string("killed"));
        return true;
    });
}
