/*
 * Keeps running totals of turns and players and turns them into a status line, which Show writes
 * when one is due and Finish writes at the end. The caller supplies the elapsed time, so no clock
 * is read here. A run ends with either Finish or Abandon, and both leave the cursor on a fresh
 * line.
 */
#include "app/tune/run/TuneProgress.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ostream>

TuneProgress::TuneProgress(std::ostream& out, bool terminal, long long players, long long turns)
    : out(out), terminal(terminal), players(players), turns(std::max(turns, 1LL)) {}

std::string TuneProgress::Duration(double seconds) {
    // Rounded up before the unit is chosen, so 59.2 becomes 60 and prints as "1 min 00 s", never
    // "60 s".
    const auto whole = static_cast<long long>(std::ceil(std::max(seconds, 0.0)));
    if (whole < 60) return fmt::format("{} s", whole);
    if (whole < 3600) return fmt::format("{} min {:02} s", whole / 60, whole % 60);
    return fmt::format("{} h {:02} min", whole / 3600, whole % 3600 / 60);
}

std::string TuneProgress::Line(long long playersDone, long long players, long long turnsDone,
                               long long turns, double elapsedSeconds, bool finished) {
    // With no time passed or no turn done the rate is 0, and the time left is given as unknown
    // rather than divided by it.
    const double rate = elapsedSeconds > 0 ? static_cast<double>(turnsDone) / elapsedSeconds : 0;
    const std::string speed = fmt::format("{:.0f} turns/s", rate);
    if (finished)
        return fmt::format("{}/{} players, {} turns in {:.1f} s, {}", playersDone, players,
                           turnsDone, elapsedSeconds, speed);
    // With 1000 of 3000 turns done in 10 s the rate is 100, so the 2000 that remain give "20 s
    // left".
    const std::string left = rate > 0
                                 ? Duration(static_cast<double>(turns - turnsDone) / rate) + " left"
                                 : "time left unknown";
    return fmt::format("{}/{} players, {}/{} turns ({} %), {}, {}", playersDone, players, turnsDone,
                       turns, turnsDone * 100 / std::max(turns, 1LL), speed, left);
}

void TuneProgress::Show(double elapsedSeconds) {
    if (terminal) {
        if (elapsedSeconds - lastDrawn < redrawSeconds) return;
        lastDrawn = elapsedSeconds;
    } else {
        // The whole way is the finished line's.
        const auto tenths = static_cast<int>(turnsDone * 10 / turns);
        // 3600 of 24000 turns is tenth 1. A jump from tenth 1 to 4 writes one line, not three, and
        // nothing is written below the first tenth.
        if (tenths <= tenthsShown || turnsDone >= turns) return;
        tenthsShown = tenths;
    }
    Draw(Line(playersDone, players, turnsDone, turns, elapsedSeconds, false));
}

void TuneProgress::Finish(double elapsedSeconds) {
    Draw(Line(playersDone, players, turnsDone, turns, elapsedSeconds, true));
    if (terminal) out << '\n' << std::flush;
    // The line is closed, so a later Abandon adds no second line break.
    drawnLength = 0;
}

void TuneProgress::Abandon() {
    if (terminal && drawnLength > 0) out << '\n' << std::flush;
    drawnLength = 0;
}

void TuneProgress::Draw(const std::string& line) {
    const std::string text = "pyramid: " + line;
    if (!terminal) {
        out << text << '\n' << std::flush;
        return;
    }
    // Spaces over what a longer line before left on the screen.
    out << '\r' << text
        << std::string(drawnLength > text.size() ? drawnLength - text.size() : 0, ' ')
        << std::flush;
    // The length without the padding: those cells are blank already and need no second wipe.
    drawnLength = text.size();
}
