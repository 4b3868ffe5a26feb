#include <gtest/gtest.h>

#include <string>

#include "support/DriverRun.h"
#include "support/TempDir.h"

// What `tap` answers on a fresh endless board: the pixel a tap on a lock or a cube landed on, and
// an error for a place that is not there or a word that is not one. What the taps do to the board
// is read in-process, through the board's view.
TEST(ShootDriver, TapsReachTheLocksAndRefuseWhatIsNotThere) {
    TempDir dir;
    RunDriver(dir.path(),
              "remote use_level_based_gameplay false\nuntil scene Level 1 within 5\n");  // a first
                                                                                         // install
    const DriverRun run = RunDriver(dir.path(),
                                    "remote use_level_based_gameplay false\n"
                                    "set-pref Collectable int 100\n"
                                    "until idle within 10\n"
                                    "tap lock 6 0\n"
                                    "tap cube 3 1\n"
                                    "tap cube 7 0\n"
                                    "tap lock 6 2\n"
                                    "tap lock six 0\n"
                                    "tap ball 1 1\n");
    ASSERT_EQ(run.replies.size(), 9u) << run.rawOutput;
    for (int reply : {3, 4}) {
        EXPECT_EQ(run.replies[reply]["ok"], true) << run.replies[reply];
        EXPECT_TRUE(run.replies[reply].contains("x") && run.replies[reply].contains("y"));
        EXPECT_EQ(run.replies[reply]["frames"], 2) << "down on one frame, up on the next";
    }
    for (int reply = 5; reply < 9; ++reply) {
        EXPECT_EQ(run.replies[reply]["ok"], false) << reply;
        EXPECT_TRUE(run.replies[reply].contains("error")) << reply;
    }
    EXPECT_EQ(run.replies[5]["error"], "R must be a whole number from 0 to 6, not \"7\"");
    EXPECT_EQ(run.replies[6]["error"], "there is no lock 6 2");
}
