#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/PascalArithmetic.h"
#include "leaderboard/LeaderboardLauncherFPS.h"
#include "leaderboard/LeaderboardPyramid.h"
#include "leaderboard/LeaderboardPyramidParent.h"
#include "platform/render/VirtualCamera.h"
#include "progress/hub/LeaderboardScreens.h"
#include "support/ShootingFixture.h"

namespace {

// The opponents' replays of the real level scene, opened and closed as an opponent line and the
// replay's close button do it.
class ReplayBoard : public ShootingFixture {
protected:
    // The replay the leaderboard's lowest line opens: the apex open, row 1 damageable, one ball a
    // volley. The leader's: nearly all open, damageable and locked cubes low down, five balls.
    static constexpr int freshBoard = 4;
    static constexpr int leadersBoard = 0;

    void Watch(int order) {
        Hub().OpenLeaderboardGameplay(order, "Opponent", order + 1, 100);
        Board().currentLeaderboardSelection = order;
    }
    void StopWatching() { Hub().CloseLeaderboardGameplay(); }

    LeaderboardPyramidParent& Replay(int order) {
        return *Board()
                    .leaderboardPyramids->transform()
                    .GetChild(order)
                    ->gameObject()
                    .GetComponent<LeaderboardPyramidParent>();
    }
    int ReplayBalls() {
        int balls = 0;
        for (GameObject* ball : world->FindGameObjectsWithTag(LeaderboardLauncherFPS::ballTag))
            if (!ball->IsBeingDestroyed()) ++balls;
        return balls;
    }
    std::vector<CubeController*> ReplayCubes(int order) {
        std::vector<CubeController*> cubes;
        for (int row = 0; row < LeaderboardPyramid::PyramidMaxRowCount; ++row)
            for (CubeController* cube : Replay(order).Pyramid().RowCubes(row))
                cubes.push_back(cube);
        return cubes;
    }
    std::vector<std::pair<Status, int>> CubeStates(int order) {
        std::vector<std::pair<Status, int>> states;
        for (CubeController* cube : ReplayCubes(order))
            states.emplace_back(cube->currentStatus, cube->cubePower);
        return states;
    }
    // Volleys thrown: each throws the ball that waited at the launcher's spawn point.
    int VolleysWithin(int order, double seconds) {
        const LeaderboardLauncherFPS& launcher = Replay(order).Launcher();
        const auto waiting = [&launcher] {
            return launcher.firstBall &&
                   launcher.firstBall->transform().position() == launcher.spawnPoint->position();
        };
        int volleys = 0;
        bool before = waiting();
        for (int frame = 0; frame < FramesFor(seconds); ++frame) {
            Step();
            if (before && !waiting()) ++volleys;
            before = waiting();
        }
        return volleys;
    }
};

// Each launched ball makes the open apex emit one pair, which the damageable row below swallows:
// the pair are the volley's last balls, and the last of them to go asks for the next volley.
TEST_F(ReplayBoard, VolleysFollowOneAnotherWhileTheReplayShows) {
    LoadBoard();
    BuildAndSettle();
    const int coins = Pref("Collectable");
    const int launches = Pref("LaunchCount");
    Watch(freshBoard);

    // 1.25 s to the first, then each about 5.6 s after the one before: the throw, the pair, 4 s.
    EXPECT_EQ(VolleysWithin(freshBoard, 25.0), 5);
    EXPECT_GT(Hub().gamePlayPanelController->comboCount, 0);  // the apex counts, as on the board
    EXPECT_EQ(Pref("Collectable"), coins);
    EXPECT_EQ(Pref("LaunchCount"), launches);
}

// Whatever the player's damage, a replay cube keeps its power and status.
TEST_F(ReplayBoard, AReplayBallDamagesNothing) {
    LoadBoard();
    prefs->SetInt("BallDamageLevel", 1000000);
    BuildAndSettle();
    const std::vector<std::pair<Status, int>> before = CubeStates(leadersBoard);
    Watch(leadersBoard);

    StepSeconds(12.0);
    EXPECT_EQ(CubeStates(leadersBoard), before);
}

// No gift box of the board multiplies a replay: its counts are the plain Pascal numbers.
TEST_F(ReplayBoard, CountsThePlainPascalNumbers) {
    LoadOpenLevelBoard();
    OpenGiftBox(2, 1, "X3");
    Watch(leadersBoard);
    StepSeconds(1.4);  // the first volley has started

    for (int row = 0; row < LeaderboardPyramid::PyramidMaxRowCount; ++row) {
        const std::vector<CubeController*> cubes = Replay(leadersBoard).Pyramid().RowCubes(row);
        for (int col = 0; col <= row; ++col)
            EXPECT_EQ(cubes[col]->maxEnteredBalls, PascalArithmetic::nCr(row, col))
                << "row " << row << " col " << col;
    }
}

// Closing in the middle of a volley: no replay ball is left, no replay cube goes on emitting,
// and the board is back under its own camera. Watching again starts from a fresh waiting ball,
// thrown 1.25 s after the replay opens.
TEST_F(ReplayBoard, ClosingLeavesNothingAndWatchingAgainStartsClean) {
    LoadBoard();
    BuildAndSettle();
    Watch(leadersBoard);
    StepSeconds(3.5);
    ASSERT_GT(ReplayBalls(), 1);

    StopWatching();
    EXPECT_EQ(ReplayBalls(), 0);
    Step();
    EXPECT_EQ(ReplayBalls(), 0);
    for (const Transform* replay : Board().leaderboardPyramids->transform().Children())
        EXPECT_FALSE(replay->gameObject().activeSelf());
    for (const CubeController* cube : ReplayCubes(leadersBoard))
        EXPECT_FALSE(cube->currentlyActive);
    EXPECT_TRUE(Board().pyramid->activeSelf());
    EXPECT_TRUE(Board().launcher->activeSelf());
    EXPECT_TRUE(Launcher().firstBall->activeSelf());
    EXPECT_TRUE(Hub().playButton->activeSelf());
    EXPECT_EQ(Hub().normalCamera->priority, LeaderboardScreens::shownCameraPriority);
    EXPECT_EQ(Hub().leaderBoardCamera->priority, LeaderboardScreens::hiddenCameraPriority);
    EXPECT_EQ(VirtualCamera::Highest(*world), Hub().normalCamera);

    Watch(leadersBoard);
    EXPECT_EQ(VirtualCamera::Highest(*world), Hub().leaderBoardCamera);
    EXPECT_FALSE(Board().pyramid->activeSelf());
    ASSERT_EQ(ReplayBalls(), 1);
    LeaderboardLauncherFPS& launcher = Replay(leadersBoard).Launcher();
    const glm::vec3 waiting = launcher.spawnPoint->position();
    EXPECT_EQ(launcher.firstBall->transform().position(), waiting);
    Step(FramesFor(LeaderboardLauncherFPS::firstLaunchDelay));
    EXPECT_EQ(launcher.firstBall->transform().position(), waiting);
    Step();
    EXPECT_NE(launcher.firstBall->transform().position(), waiting);
}

// The locks are the endless board's: a replay hides them there and shows them again, and leaves
// them alone in level mode.
TEST_F(ReplayBoard, HidesTheLocksOnlyInTheEndlessMode) {
    for (const bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "endless" : "level");
        if (endless) UseEndlessMode();
        LoadBoard();
        BuildAndSettle();
        GameObject& locks = Board().locks->gameObject();
        locks.SetActive(true);

        Watch(freshBoard);
        EXPECT_EQ(locks.activeSelf(), !endless);
        if (!endless) locks.SetActive(false);
        StopWatching();
        EXPECT_EQ(locks.activeSelf(), endless);
    }
}

// A replay hides the pyramid, which would stop a build or a growth for good: it waits for the
// board to settle, with the play button back.
TEST_F(ReplayBoard, OpensOnlyOverASettledBoard) {
    LoadBoard();
    Watch(leadersBoard);
    EXPECT_TRUE(Board().pyramid->activeSelf());
    EXPECT_FALSE(Replay(leadersBoard).gameObject().activeSelf());

    BuildAndSettle();
    Watch(leadersBoard);
    EXPECT_FALSE(Board().pyramid->activeSelf());
    EXPECT_TRUE(Replay(leadersBoard).gameObject().activeSelf());
}

}  // namespace
