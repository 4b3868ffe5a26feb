/*
 * Feeds two command scripts to the game and reads the JSON replies by their position in the
 * script. The first script takes `state` once while loading and once in the level, to see
 * `loading` come and go. The second plays to the review dialog, answers it, then pauses and
 * resumes a new turn, taking `state` after those steps.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/DriverRun.h"
#include "support/TempDir.h"

namespace {

// Searches the listed buttons by operation, so the answer does not depend on their order or on
// what else is on screen.
bool Pressable(const nlohmann::json& state, const std::string& operation) {
    for (const auto& button : state["buttons"])
        if (button["operation"] == operation) return true;
    return false;
}

// `state.loading` is the bar and whether the level's scene was asked for, in the loading scene
// only.
TEST(LoadingDriver, TheStateShowsTheLoadingBarInTheLoadingSceneOnly) {
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(),
                                    "start\nadvance 1\nstate\n"
                                    "until scene Level 1 within 5\nstate\n");
    ASSERT_EQ(run.replies.size(), 5u) << run.rawOutput;
    const nlohmann::json& loading = run.replies[2]["loading"];
    // Must stop the test on failure: looking up a key in a const null value would throw instead of
    // reporting a failed check.
    ASSERT_TRUE(loading.is_object()) << loading;
    // Exactly two fields, so a field added to `loading` fails here until this test covers it.
    EXPECT_EQ(loading.size(), 2u) << loading;
    EXPECT_TRUE(loading["fill"].is_number()) << loading;
    EXPECT_EQ(loading["nextSceneRequested"], false);
    EXPECT_EQ(run.replies[3]["ok"], true) << run.replies[3];
    EXPECT_EQ(run.replies[4]["loading"], nullptr);
}

// `until review` waits for the store's dialog, `state.review` shows it, and its stars and the
// pause buttons are pressed like the game's own.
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
                                    "press ResumeGame\nstate\n");
    ASSERT_EQ(run.replies.size(), 12u) << run.rawOutput;
    for (const auto& reply : run.replies) ASSERT_EQ(reply["ok"], true) << reply;
    const nlohmann::json& reviewing = run.replies[3];
    EXPECT_EQ(reviewing["review"],
              (nlohmann::json{{"shown", true}, {"requests", 1}, {"rating", nullptr}}));
    EXPECT_TRUE(Pressable(reviewing, "NotNow"));
    // Pressing the fourth star closes the dialog and turns the rating from null to 4, while the
    // request count stays at 1.
    EXPECT_EQ(run.replies[5]["review"],
              (nlohmann::json{{"shown", false}, {"requests", 1}, {"rating", 4}}));
    EXPECT_EQ(run.replies[9]["panels"]["pausePanel"], true);
    EXPECT_EQ(run.replies[11]["panels"]["pausePanel"], false);
}

}  // namespace
