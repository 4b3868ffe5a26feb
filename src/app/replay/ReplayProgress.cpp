#include "app/replay/ReplayProgress.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <utility>

namespace {

// Long enough that an ordinary replay never shows a line, short enough that a person waiting
// knows the game is busy.
constexpr double quietSeconds = 1.0;
constexpr double secondsBetweenLines = 0.25;
// The clock is looked at once in this many steps: a step of an idle game takes microseconds.
constexpr std::int64_t stepsBetweenLooks = 1024;

// ", about 35 min left", from the pace so far.
std::string TimeLeft(double secondsSoFar, std::int64_t step, std::int64_t lastStep) {
    if (step <= 0 || step >= lastStep) return "";
    const double seconds = secondsSoFar * static_cast<double>(lastStep - step) / step;
    if (seconds < 60) return fmt::format(", about {:.0f} s left", seconds);
    if (seconds < 3600) return fmt::format(", about {:.0f} min left", seconds / 60);
    return fmt::format(", about {:.1f} h left", seconds / 3600);
}

}  // namespace

ReplayProgress::ReplayProgress(std::int64_t lastStep, std::ostream& out, bool terminal, Clock clock)
    : lastStep(lastStep), out(out), terminal(terminal), clock(std::move(clock)) {
    if (terminal) started = this->clock();
}

ReplayProgress::~ReplayProgress() {
    if (shownLength == 0) return;
    out << '\r' << std::string(shownLength, ' ') << '\r' << std::flush;
}

bool ReplayProgress::StandardErrorIsATerminal() { return ::isatty(STDERR_FILENO) == 1; }

double ReplayProgress::SteadyClock() {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void ReplayProgress::At(std::int64_t step) {
    if (!terminal || step % stepsBetweenLooks != 0) return;
    const double now = clock();
    if (now - started < quietSeconds) return;
    if (shownLength > 0 && now - shownAt < secondsBetweenLines) return;
    shownAt = now;
    Show(step);
}

void ReplayProgress::Show(std::int64_t step) {
    const double percent = lastStep > 0 ? 100.0 * static_cast<double>(step) / lastStep : 100.0;
    std::string line = fmt::format("pyramid: replaying step {} of {} ({:.1f}%{})", step, lastStep,
                                   percent, TimeLeft(shownAt - started, step, lastStep));
    // Padded over a longer line shown before, so that nothing of it is left on screen.
    const std::size_t length = line.size();
    if (length < shownLength) line.append(shownLength - length, ' ');
    out << '\r' << line << std::flush;
    shownLength = std::max(shownLength, length);
}
