/*
 * Ties a replay board's parts together through the scene hierarchy. Pyramid and Launcher go from
 * the board to its parts, Above climbs from a part to its board, and Selected picks a board by the
 * player's choice.
 */
#include "leaderboard/LeaderboardPyramidParent.h"

#include <cassert>

#include "leaderboard/LeaderboardLauncherFPS.h"
#include "leaderboard/LeaderboardPyramid.h"
#include "platform/core/GameObject.h"
#include "play/GameController.h"

void LeaderboardPyramidParent::Awake() {
    // Pyramid and Launcher dereference these links without a check of their own, so they count on
    // this wiring.
    assert(leaderBoardPyramid && leaderBoardPyramid->GetComponent<LeaderboardPyramid>() &&
           leaderBoardLauncherFPS &&
           leaderBoardLauncherFPS->GetComponent<LeaderboardLauncherFPS>() && ballParent &&
           "the scene wires the replay's pyramid, launcher and ball parent");
}

LeaderboardPyramid& LeaderboardPyramidParent::Pyramid() const {
    return *leaderBoardPyramid->GetComponent<LeaderboardPyramid>();
}

LeaderboardLauncherFPS& LeaderboardPyramidParent::Launcher() const {
    return *leaderBoardLauncherFPS->GetComponent<LeaderboardLauncherFPS>();
}

LeaderboardPyramidParent* LeaderboardPyramidParent::Above(const Transform& part) {
    // The climb starts at the parent, so the part's own object is not looked at; the nearest
    // holder above wins.
    for (const Transform* at = part.parent(); at; at = at->parent())
        if (auto* holder = at->gameObject().GetComponent<LeaderboardPyramidParent>()) return holder;
    return nullptr;
}

LeaderboardPyramidParent* LeaderboardPyramidParent::Selected(const GameController& board) {
    const Transform* replays =
        board.leaderboardPyramids ? &board.leaderboardPyramids->transform() : nullptr;
    // The selection is a child index, so the order of the children matters. The result is null
    // without the container, the child or its component, and callers must test it.
    const Transform* selected =
        replays ? replays->GetChild(board.currentLeaderboardSelection) : nullptr;
    return selected ? selected->gameObject().GetComponent<LeaderboardPyramidParent>() : nullptr;
}
