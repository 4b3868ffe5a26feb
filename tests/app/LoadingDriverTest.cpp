/*
 * Plays scripted runs of the game through RunDriver and checks the JSON replies. Each script line
 * yields one reply in order, so a check finds its state by index, and adding a script line shifts
 * the index of every later reply. The reply count is asserted first, because a run cut short would
 * otherwise be indexed past its end. Each test has its own TempDir, so no saved progress passes
 * between them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/DriverRun.h"
#include "support/TempDir.h"

namespace {

bool Pressable(const nlohmann::json& state, const std::string& operation) {
    for (const auto& button : state["buttons"])
        if (button["operation"] == operation) return true;
    return false;
}

// Every run starts in the loading scene; the banner that loads at 2 s ends its 4 s wait.
TEST(LoadingDriver, ARunStartsInTheLoadingSceneAndHandsOverToTheSavedLevel) {
    TempDir dir;
    // The level is saved before "start", so the loading scene already finds 12 when it runs. One
    // second in, the 2 s banner has not yet loaded, so the first state still shows loading under
    // way.
    const DriverRun run = RunDriver(dir.path(),
                                    "set-pref Level int 12\n"
                                    "start\nadvance 1\nstate\n"
                                    "until scene Level 2 within 5\nstate\n");
    ASSERT_EQ(run.replies.size(), 6u) << run.rawOutput;
    const nlohmann::json& loading = run.replies[3];
    EXPECT_EQ(loading["scene"], "Controller Level");
    EXPECT_EQ(loading["loading"]["nextSceneRequested"], false);
    EXPECT_GT(loading["loading"]["fill"], 0.0);
    EXPECT_LT(loading["loading"]["fill"], 0.95);
    EXPECT_EQ(run.replies[4]["ok"], true) << run.replies[4];
    // The key must be there with a null value, since a const JSON object may not be indexed by a
    // missing key.
    EXPECT_EQ(run.replies[5]["loading"], nullptr);
}

// The first turn in level mode asks for the review; the dialog's stars and the pause buttons are
// pressed like the game's own.
TEST(LoadingDriver, PressReachesTheReviewDialogAndThePauseButtons) {
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(),
                                    "until idle within 10\n"
                                    "press StartGame\n"
                                    "until review within 60\nstate\n"
                                    "press RateStars:4\nstate\n"
                                    "until idle within 60\n"
                                    "press StartGame\n"
                                    "press PauseGame\nstate\n"
                                    "press ResumeGame\nstate\n"
                                    "prefs\n");
    ASSERT_EQ(run.replies.size(), 13u) << run.rawOutput;
    // Stops at the first refused command, because every later state depends on the presses before
    // it.
    for (const auto& reply : run.replies) ASSERT_EQ(reply["ok"], true) << reply;
    const nlohmann::json& reviewing = run.replies[3];
    EXPECT_EQ(reviewing["review"]["shown"], true);
    EXPECT_EQ(reviewing["review"]["requests"], 1);
    EXPECT_TRUE(Pressable(reviewing, "NotNow"));
    EXPECT_FALSE(Pressable(reviewing, "StartGame")) << "the dialog covers the game";
    EXPECT_EQ(run.replies[5]["review"]["shown"], false);
    EXPECT_EQ(run.replies[5]["review"]["rating"], 4);
    EXPECT_EQ(run.replies[9]["panels"]["pausePanel"], true);
    // A pause must stop the time scale as well as show its panel, and resuming must undo both.
    EXPECT_EQ(run.replies[9]["timeScale"], 0.0);
    EXPECT_EQ(run.replies[11]["panels"]["pausePanel"], false);
    EXPECT_EQ(run.replies[11]["timeScale"], 1.0);
    EXPECT_EQ(run.replies[12]["prefs"]["AppRaterShown"]["value"], 1);
}

}  // namespace
