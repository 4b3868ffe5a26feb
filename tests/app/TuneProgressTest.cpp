/*
 * Checks the progress text of a simulated run: the formatted line and durations first, then the
 * stream output of a whole run. The stream tests feed in turns and finished players, pass Show a
 * made-up elapsed time and end with Finish, so no test waits on a clock. The flag given to the
 * constructor chooses between separate log lines and one line redrawn with carriage returns.
 */
#include "app/tune/run/TuneProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

TEST(TuneProgress, TheLineSaysHowFarHowFastAndHowLongToGo) {
    // The time left is the turns to go over the speed so far, rounded up: 20400 turns at 1800 a
    // second are 11.3 s, shown as 12. With no turn done there is no speed to divide by, so it is
    // unknown.
    const struct {
        long long playersDone, players, turnsDone, turns;
        double elapsed;
        bool finished;
        const char* line;
    } cases[] = {
        {0, 80, 0, 24000, 0.5, false,
         "0/80 players, 0/24000 turns (0 %), 0 turns/s, time left unknown"},
        {12, 80, 3600, 24000, 2, false,
         "12/80 players, 3600/24000 turns (15 %), 1800 turns/s, 12 s left"},
        {1, 2, 100, 1000, 10, false,
         "1/2 players, 100/1000 turns (10 %), 10 turns/s, 1 min 30 s left"},
        {0, 9, 1, 100000, 1, false,
         "0/9 players, 1/100000 turns (0 %), 1 turns/s, 27 h 46 min left"},
        {80, 80, 24000, 24000, 15.72, true, "80/80 players, 24000 turns in 15.7 s, 1527 turns/s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TuneProgress::Line(c.playersDone, c.players, c.turnsDone, c.turns, c.elapsed,
                                     c.finished),
                  c.line);
}

TEST(TuneProgress, DurationsRoundUpToTheirLargestUnits) {
    // Seconds are rounded up before they are split, so 3599.5 becomes 3600 and reads as one hour.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0, "0 s"},          {0.2, "1 s"},        {59, "59 s"},
                 {60, "1 min 00 s"},  {185, "3 min 05 s"}, {3599.5, "1 h 00 min"},
                 {7620, "2 h 07 min"}};
    for (const auto& c : cases) EXPECT_EQ(TuneProgress::Duration(c.seconds), c.text) << c.seconds;
}

// A log gets a line at each tenth of the way and the finished line, however often it is asked.
TEST(TuneProgress, ElsewhereOneLinePerTenthThenTheFinishedLine) {
    std::ostringstream out;
    TuneProgress progress(out, false, 4, 200);
    for (int turn = 1; turn <= 200; ++turn) {
        progress.TurnsSimulated(1);
        if (turn % 50 == 0) progress.PlayerDone();
        progress.Show(turn * 0.01);
        progress.Show(turn * 0.01);
    }
    progress.Finish(2);
    const std::string text = out.str();
    EXPECT_EQ(text.find('\r'), std::string::npos);
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        const std::string expected =
            count < 10 ? std::to_string(count * 10) + " %)" : "200 turns in 2.0 s";
        EXPECT_NE(line.find(expected), std::string::npos) << line;
    }
    // Turns 20 to 180 give nine lines; Show at turn 200 adds none, so the tenth is the one Finish
    // writes.
    EXPECT_EQ(count, 10);
}

// A terminal gets one line redrawn in place, not faster than it can be read, and the line break
// only at the end.
TEST(TuneProgress, OnATerminalOneLineRedrawnInPlace) {
    std::ostringstream out;
    TuneProgress progress(out, true, 1, 800);
    // 0.0625 is a power of two, so the times carry no rounding error and the redraws can be
    // counted exactly.
    for (int step = 1; step <= 80; ++step) {
        progress.TurnsSimulated(10);
        progress.Show(step * 0.0625);  // five seconds in all, a redraw due every fourth step
    }
    EXPECT_EQ(out.str().find('\n'), std::string::npos);
    progress.PlayerDone();
    progress.Finish(5);
    const std::string text = out.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 21) << "20 redraws and the last line";
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.find("1/1 players, 800 turns in 5.0 s"), std::string::npos);
}
