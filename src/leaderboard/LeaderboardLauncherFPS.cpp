#include "leaderboard/LeaderboardLauncherFPS.h"

#include <cassert>

#include "board/CubeController.h"
#include "leaderboard/LeaderboardPyramid.h"
#include "leaderboard/LeaderboardPyramidParent.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"

void LeaderboardLauncherFPS::Awake() {
    LauncherFPS::Awake();
    currentPyramidParent = LeaderboardPyramidParent::Above(transform());
    assert(currentPyramidParent && "a replay launcher stands on a replay board");
    pyramid = currentPyramidParent->leaderBoardPyramid;
}

void LeaderboardLauncherFPS::OnEnable() {
    firstBall = InstantiateBall().handle();
    StartCoroutine(StartLeaderboarLaunch(firstLaunchDelay));
}

void LeaderboardLauncherFPS::OnDisable() {
    for (GameObject* ball : world().FindGameObjectsWithTag(ballTag)) {
        world().tweens.KillTweensOf(*ball);
        world().Destroy(ball);
    }
    LeaderboardPyramid& replay = currentPyramidParent->Pyramid();
    for (int row = 0; row < LeaderboardPyramid::PyramidMaxRowCount; ++row)
        for (CubeController* cube : replay.RowCubes(row)) cube->currentlyActive = false;
}

Routine LeaderboardLauncherFPS::StartLeaderboarLaunch(float delay) {
    co_await WaitForSeconds(delay);
    LaunchBalls();
}

// At once, not after the board's short wait: a last ball still in play (it is destroyed only
// after its check) keeps the check from passing, and a later last ball checks again.
void LeaderboardLauncherFPS::HandleLaunchAfterTurnFinish() {
    if (currentPyramidParent->ballParent->childCount() > 0) return;
    LeaderboardLauncherFPS& launcher = currentPyramidParent->Launcher();
    launcher.firstBall = launcher.Create().handle();
    launcher.StartCoroutine(launcher.StartLeaderboarLaunch(nextLaunchDelay));
}

void LeaderboardLauncherFPS::PrepareVolley() {
    currentPyramidParent->Pyramid().FindEnterBallCounts();
}
