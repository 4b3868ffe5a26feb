#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// Hands a link (a web page, an app's deep link) to the desktop's opener, which picks the program
// that shows it. The opener is started directly with the link as its one argument, never through
// a shell, so no character of the link is ever read as a command. A run without a desktop only
// logs the links it was asked to open.
//
// Opening never waits: the opener runs on its own, its input and output kept off the game's
// (the driver speaks over them), and it is reaped when it is done.
class LinkOpener {
public:
    static constexpr const char* desktopOpener = "xdg-open";

    // `program` is looked up on the PATH unless it holds a '/'; without one, links are only
    // logged.
    explicit LinkOpener(std::optional<std::string> program = desktopOpener);
    static LinkOpener LogOnly() { return LinkOpener(std::nullopt); }
    // Openers still running are left to finish on their own.
    ~LinkOpener();
    LinkOpener(LinkOpener&& other) noexcept = default;
    LinkOpener& operator=(LinkOpener&& other) noexcept = default;
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    // True when the opener was started (or the link logged); a missing opener is a warning.
    bool Open(const std::string& link);

private:
    // Collects the openers that have ended, warning of those that could not open their link.
    void ReapFinished();

    std::optional<std::string> program;  // none: log only
    struct Started {
        pid_t pid;
        std::string link;
    };
    std::vector<Started> running;
};
