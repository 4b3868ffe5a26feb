#include <gtest/gtest.h>

#include <string>

#include "support/DriverRun.h"
#include "support/TempDir.h"

// The level-completed card over the play button, through the real binary: `press` on the play
// button behind it is refused with what is pressable, the state offers only the card's own button
// and calls play out of reach, and `until idle` does not hold. What the card keeps out of reach,
// a pointer tap included, is read in-process through the hub's view.
TEST(CardDriver, APressBehindACardIsRefusedWithWhatIsPressable) {
    TempDir dir;
    // A first install, whose review prompt was already asked for: only the card shows.
    RunDriver(dir.path(), "until scene Level 1 within 5\nset-pref AppRaterShown bool true\n");
    const DriverRun run =
        RunDriver(dir.path(),
                  "set-pref CubePowersSaved bool true\n"
                  "set-pref CubeCurrentPowersLevelVersion ints "
                  "0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
                  "until idle within 5\n"
                  "press StartGame\n"
                  "until panel levelCompletedPanel within 30\n"
                  "state\n"
                  "press StartGame\n"
                  "until idle within 1\n");
    ASSERT_EQ(run.replies.size(), 8u) << run.rawOutput;
    const nlohmann::json& underCard = run.replies[5];
    EXPECT_EQ(underCard["playButton"], false) << "shown, dimmed, but out of reach";
    ASSERT_EQ(underCard["buttons"].size(), 1u) << underCard["buttons"];
    EXPECT_EQ(underCard["buttons"][0]["operation"], "LoadNextLevel");
    EXPECT_EQ(run.replies[6]["ok"], false);
    EXPECT_EQ(run.replies[6]["error"],
              "nothing pressable is bound to \"StartGame\" (pressable: LoadNextLevel)");
    EXPECT_EQ(run.replies[7]["ok"], false) << "not idle under the card";
}
