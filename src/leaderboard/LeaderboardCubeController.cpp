/*
 * Redirects the cube's balls to the parent held by the replay board above it, and takes the last
 * row from the replay pyramid's size.
 */
#include "leaderboard/LeaderboardCubeController.h"

#include <cassert>

#include "leaderboard/LeaderboardPyramid.h"
#include "leaderboard/LeaderboardPyramidParent.h"
#include "platform/core/Transform.h"

void LeaderboardCubeController::Awake() {
    CubeController::Awake();
    // Runs after the base Awake, so the replay's ball parent is the one that stays.
    const LeaderboardPyramidParent* holder = LeaderboardPyramidParent::Above(transform());
    assert(holder && "a replay cube stands on a replay board");
    ballParent = holder->ballParent;
}

int LeaderboardCubeController::BottomRowIndex() const {
    return LeaderboardPyramid::PyramidMaxRowCount - 1;
}
