#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>

// How far a long replay has come, for a person at a terminal: a replay of many hours of play can
// keep a core busy for an hour. Nothing shows for a replay that is over within a second, nor when
// nobody is looking (standard error is a file or a pipe); otherwise one line on standard error,
// rewritten in place a few times a second and wiped when the replay is over.
class ReplayProgress {
public:
    // Seconds from any fixed point.
    using Clock = std::function<double()>;

    // Shows nothing unless terminal is true.
    ReplayProgress(std::int64_t lastStep, std::ostream& out, bool terminal,
                   Clock clock = SteadyClock);
    ~ReplayProgress();
    ReplayProgress(const ReplayProgress&) = delete;
    ReplayProgress& operator=(const ReplayProgress&) = delete;

    // True when standard error is a terminal.
    static bool StandardErrorIsATerminal();
    static double SteadyClock();

    // The replay has run this many steps. Cheap enough to call every step.
    void At(std::int64_t step);

private:
    void Show(std::int64_t step);

    std::int64_t lastStep;
    std::ostream& out;
    bool terminal;
    Clock clock;
    double started = 0;
    double shownAt = 0;
    std::size_t shownLength = 0;  // of the line on screen, 0 when there is none
};
