#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/DriverRun.h"
#include "support/TempDir.h"

// The replies of one headless run of the real binary on a data folder.
static std::vector<nlohmann::json> RunGame(const std::filesystem::path& dataDir,
                                           const std::string& script) {
    return RunDriver(dataDir, script).replies;
}

// The state of a board built and saved: the first build, the play-button routine and its save.
static nlohmann::json SettledState(const std::filesystem::path& dataDir,
                                   const std::string& setup = "") {
    const std::vector<nlohmann::json> replies =
        RunGame(dataDir, setup + "until idle within 10\nadvance 0.2\nstate\n");
    return replies.empty() ? nlohmann::json() : replies.back();
}

static const nlohmann::json& CubeOf(const nlohmann::json& state, int row, int col) {
    return state["rows"][row]["cubes"][col];
}

TEST(BoardDriver, AnEndlessBoardComesBackInTheNextProcess) {
    TempDir dir;
    const std::string endless = "remote use_level_based_gameplay false\n";
    RunGame(dir.path(), endless + "until scene Level 1 within 5\nquit\n");  // a first install
    // The board an earlier turn saved: cube 7 (row 4, column 2) opened, and the first row-6 lock
    // bought, which freed cubes 15 to 17.
    const std::string saved =
        "set-pref CubeCurrentPowers ints 0,0,0,0,0,0,4,0,12,4,5,20,30,20,5,6,30,60,60,30,6,7,42,"
        "105,140,105,42,7\n"
        "set-pref LockedCubes bools 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,1,1,1,1,1,1,1,1,1\n";

    const nlohmann::json first = SettledState(dir.path(), endless + saved);
    const nlohmann::json second = SettledState(dir.path(), endless);

    ASSERT_TRUE(first.contains("rows")) << first;
    EXPECT_EQ(second["rows"], first["rows"]);
    EXPECT_EQ(CubeOf(first, 3, 1)["status"], "Unlocked");
    EXPECT_EQ(CubeOf(first, 3, 1)["startPower"], 12);
    EXPECT_EQ(CubeOf(first, 5, 2)["status"], "CanBeDamaged");
    EXPECT_EQ(CubeOf(first, 5, 2)["labelShown"], true);
    EXPECT_EQ(CubeOf(first, 5, 3)["status"], "Locked");
    EXPECT_EQ(CubeOf(first, 5, 3)["label"], "60");
    EXPECT_EQ(CubeOf(first, 5, 3)["labelShown"], false);
    EXPECT_EQ(CubeOf(first, 6, 3)["maxEnteredBalls"], 20);
    EXPECT_EQ(first["turn"]["willChangePyramidShape"], false);
    EXPECT_EQ(first["turn"]["waitingForTurnEnd"], false);
}

TEST(BoardDriver, ALevelPyramidIsComputedOnceAndComesBackInTheNextProcess) {
    TempDir dir;
    const nlohmann::json first = SettledState(dir.path());
    // Upgrades bought since would change a computed pyramid, not a saved one.
    const nlohmann::json second = SettledState(dir.path(), "set-pref BallDamageLevel int 3\n");

    ASSERT_TRUE(first.contains("rows")) << first;
    EXPECT_EQ(second["rows"], first["rows"]);
    EXPECT_EQ(CubeOf(first, 0, 0)["status"], "Unlocked");
    EXPECT_EQ(CubeOf(first, 6, 3)["power"], 1620);
    EXPECT_EQ(CubeOf(first, 6, 3)["label"], "1.6K");
    EXPECT_EQ(first["rows"][6]["realRowNumber"], 7);
}

TEST(BoardDriver, TheLoadingSceneHandsOverToTheLevelSceneOfTheSavedLevel) {
    TempDir dir;
    RunGame(dir.path(), "set-pref Level int 12\nquit\n");
    const std::vector<nlohmann::json> replies =
        RunGame(dir.path(), "start\nuntil scene Level 2 within 5\nstate\n");
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[2]["scene"], "Level 2");
}
