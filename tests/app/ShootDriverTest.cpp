/*
 * Plays the game by script in a headless run and reads the outcome from the replies, which come
 * one per command and in order, so a reply's index is its command's place counted from 0. One test
 * follows a volley from the waiting ball to the end of the turn by three state snapshots. The
 * other buys a lock by a tap, then checks the board, the purse and the refusal of bad taps. Adding
 * or removing a script line shifts every later index.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/DriverRun.h"
#include "support/TempDir.h"

// The turn through the real binary: the play button, the volley, the balls on the board, the
// end of the turn.
TEST(ShootDriver, AVolleyPlaysAndTheTurnEndsWithOneBallWaiting) {
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(),
                                    "until idle within 10\n"
                                    "state\n"
                                    "press StartGame\n"
                                    "advance 1.5\n"
                                    "state\n"
                                    "advance 10\n"
                                    "state\n"
                                    "prefs\n");
    ASSERT_EQ(run.replies.size(), 8u) << run.rawOutput;
    const auto& before = run.replies[1];
    const auto& during = run.replies[4];
    const auto& after = run.replies[6];
    EXPECT_EQ(before["balls"], 1) << "the ball waiting on the launcher";
    EXPECT_EQ(during["turn"]["waitingForTurnEnd"], true);
    EXPECT_GT(during["balls"].get<int>(), 1) << "the open top rows emit";
    EXPECT_EQ(after["turn"]["waitingForTurnEnd"], false);
    EXPECT_EQ(after["balls"], 1);
    EXPECT_EQ(run.replies[7]["prefs"]["LaunchCount"]["value"], 1);
}

// A coin lock of the fresh endless board, bought by a tap on its button.
TEST(ShootDriver, TapsReachTheLocksAndRefuseWhatIsNotThere) {
    TempDir dir;
    // The replies are dropped: this run is there for what it leaves in the data folder, which the
    // second run shares.
    RunDriver(dir.path(),
              "remote use_level_based_gameplay false\nuntil scene Level 1 within 5\n");  // a first
                                                                                         // install
    const DriverRun run = RunDriver(dir.path(),
                                    "remote use_level_based_gameplay false\n"
                                    "set-pref Collectable int 100\n"
                                    "until idle within 10\n"
                                    "tap lock 6 0\n"
                                    "state\n"
                                    "prefs\n"
                                    "tap cube 3 1\n"
                                    "tap cube 7 0\n"
                                    "tap lock 6 2\n"
                                    "tap lock six 0\n"
                                    "tap ball 1 1\n");
    ASSERT_EQ(run.replies.size(), 11u) << run.rawOutput;
    EXPECT_EQ(run.replies[3]["ok"], true) << run.replies[3];
    // Entry 5 of the state's rows is the row that the tap command calls 6.
    const auto& row6 = run.replies[4]["rows"][5]["cubes"];
    // The one tap on column 0 opens columns 0 to 2 together, while column 3 stays locked.
    for (int col = 0; col < 3; ++col) EXPECT_EQ(row6[col]["status"], "CanBeDamaged") << col;
    EXPECT_EQ(row6[3]["status"], "Locked");
    // 100 coins were set by the script and the lock costs 80, so 20 are left.
    EXPECT_EQ(run.replies[5]["prefs"]["Collectable"]["value"], 100 - 80);
    EXPECT_EQ(run.replies[6]["ok"], true);
    // In turn: a row past the last, a lock that the first tap already opened, a word for a number,
    // and a kind of target that tap does not know.
    for (int reply = 7; reply < 11; ++reply) {
        EXPECT_EQ(run.replies[reply]["ok"], false) << reply;
        EXPECT_TRUE(run.replies[reply].contains("error")) << reply;
    }
    EXPECT_EQ(run.replies[7]["error"], "R must be a whole number from 0 to 6, not \"7\"");
}
