#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

// The line on standard error that says how far a tuning run has come: players done, turns
// simulated, turns per second and the time left. On a terminal it is one line redrawn in place;
// anywhere else (a log file, a CI job, a pipe) one line at each tenth of the way, so a log stays
// short however long the run.
class TuneProgress {
public:
    // A terminal is redrawn at most this often: faster is a blur that costs the run time.
    static constexpr double redrawSeconds = 0.25;

    TuneProgress(std::ostream& out, bool terminal, long long players, long long turns);

    void TurnsSimulated(long long turns) { turnsDone += turns; }
    void PlayerDone() { ++playersDone; }

    // Draws the line if it is due.
    void Show(double elapsedSeconds);
    // The last line, with the run's time and speed; on a terminal, the line break after it.
    void Finish(double elapsedSeconds);
    // A run that stops early ends the line it was redrawing, so what follows starts on its own.
    void Abandon();

    // "12/80 players, 3600/24000 turns (15 %), 1530 turns/s, 12 s left"; finished, "80/80
    // players, 24000 turns in 15.7 s, 1530 turns/s".
    static std::string Line(long long playersDone, long long players, long long turnsDone,
                            long long turns, double elapsedSeconds, bool finished);
    // "45 s", "3 min 05 s", "2 h 07 min".
    static std::string Duration(double seconds);

private:
    void Draw(const std::string& line);

    std::ostream& out;
    const bool terminal;
    const long long players;
    const long long turns;
    long long playersDone = 0;
    long long turnsDone = 0;
    int tenthsShown = 0;        // not on a terminal: the tenths of the way already written
    double lastDrawn = -1e300;  // on a terminal: when the line was last drawn
    std::size_t drawnLength = 0;
};
