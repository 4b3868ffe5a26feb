#include <gtest/gtest.h>

#include <string>

#include "support/DriverRun.h"
#include "support/TempDir.h"

namespace {

const nlohmann::json* ButtonFor(const nlohmann::json& state, const std::string& operation) {
    for (const auto& button : state["buttons"])
        if (button["operation"] == operation) return &button;
    return nullptr;
}

}  // namespace

// The level-completed card over the play button, through the real binary: the play button shows
// dimmed under the card, but neither `press` nor a pointer tap at its centre reaches it, only the
// card's own button is offered, and the driver calls the game neither idle nor playable.
TEST(CardDriver, TheLevelCompletedCardKeepsThePlayButtonBehindItOutOfReach) {
    TempDir dir;
    // A first install, whose review prompt was already asked for: only the card shows.
    RunDriver(dir.path(), "until scene Level 1 within 5\nset-pref AppRaterShown bool true\n");
    const std::string oneHitFromComplete =
        "set-pref CubePowersSaved bool true\n"
        "set-pref CubeCurrentPowersLevelVersion ints "
        "0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
    const DriverRun before =
        RunDriver(dir.path(), oneHitFromComplete + "until idle within 5\nstate\n");
    ASSERT_EQ(before.replies.size(), 4u) << before.rawOutput;
    const nlohmann::json* play = ButtonFor(before.replies[3], "StartGame");
    ASSERT_TRUE(play) << before.replies[3];
    const std::string at = (*play)["x"].dump() + " " + (*play)["y"].dump();
    const std::string tapPlay =
        "pointer down " + at + "\nframes 2\npointer up " + at + "\nframes 2\n";

    const DriverRun run = RunDriver(dir.path(), oneHitFromComplete +
                                                    "until idle within 5\n"
                                                    "press StartGame\n"
                                                    "until panel levelCompletedPanel within 30\n"
                                                    "state\n"
                                                    "press StartGame\n" +
                                                    tapPlay + "state\nuntil idle within 1\n");
    ASSERT_EQ(run.replies.size(), 13u) << run.rawOutput;
    const nlohmann::json& underCard = run.replies[5];
    EXPECT_EQ(underCard["playButton"], false) << "shown, dimmed, but out of reach";
    ASSERT_EQ(underCard["buttons"].size(), 1u) << underCard["buttons"];
    EXPECT_EQ(underCard["buttons"][0]["operation"], "LoadNextLevel");
    EXPECT_EQ(run.replies[6]["ok"], false);
    EXPECT_EQ(run.replies[6]["error"],
              "nothing pressable is bound to \"StartGame\" (pressable: LoadNextLevel)");
    const nlohmann::json& afterTap = run.replies[11];
    EXPECT_EQ(afterTap["turn"]["waitingForTurnEnd"], false) << "no turn started";
    EXPECT_EQ(afterTap["panels"]["levelCompletedPanel"], true);
    EXPECT_EQ(afterTap["panels"]["gamePlayPanel"], false);
    EXPECT_EQ(run.replies[12]["ok"], false) << "not idle under the card";
}
