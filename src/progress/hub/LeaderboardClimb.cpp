/*
 * Moves the player up one saved rank and, after a wait, lets an opponent push the player back
 * down. The two halves share the saved rank: the climb writes it, and the delayed routine reads it
 * again, has Standings work out the new order and saves that before the leaderboard views refresh.
 */
#include "progress/hub/LeaderboardClimb.h"

#include "leaderboard/LeaderboardController.h"
#include "leaderboard/LeaderboardPanelController.h"
#include "leaderboard/Standings.h"
#include "platform/World.h"
#include "platform/core/Component.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/RemoteVariables.h"
#include "state/BoardGeometry.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"

void LeaderboardClimb::IncreaseOpponentHeights() {
    PreferenceStore& prefs = Prefs(host.world());
    const int rank = Standings::SavedRank(prefs);
    // Stored before the routine starts, because its first check compares this rank with the one
    // the last push started from.
    prefs.SetInt(PrefKeys::playerRank, AddClamped(rank, -1));
    host.StopCoroutine(pushDown);
    pushDown = host.StartCoroutine(PushDown(host.world()));
}

Routine LeaderboardClimb::PushDown(World& world) {
    // A missing rank of the last push is no rank at all: it never stops one.
    if (Prefs(world).GetInt(PrefKeys::previousPlayerRank) == Standings::SavedRank(Prefs(world)))
        co_return;
    co_await WaitForSeconds(RemoteVariables::leaderboard_decrease_time);
    // Read after the wait, so the push works on the standings as they are by then.
    const int rank = Standings::SavedRank(Prefs(world));
    const int height = Standings::PlayerHeight(Prefs(world), BoardGeometry::startRowCount);
    const Standings::Standing after =
        Standings::PushedDown(rank, height, Prefs(world).GetIntArray(PrefKeys::opponentsMeters));
    // This keeps the rank from before the push. After a push from 9 to 10, the next pass returns
    // to 9 and ends at the first check; the one after that reaches 8 and waits.
    Prefs(world).SetInt(PrefKeys::previousPlayerRank, rank);
    Prefs(world).SetInt(PrefKeys::playerRank, after.playerRank);
    Prefs(world).SetIntArray(PrefKeys::opponentsMeters, after.meters);
    Prefs(world).Save();
    if (LeaderboardController::instance) LeaderboardController::instance->UpdateLeaderboard();
    if (LeaderboardPanelController* badge = LeaderboardPanelController::instance)
        badge->UpdateLeaderBoardPanel();
}

PreferenceStore& LeaderboardClimb::Prefs(World& world) { return *world.services.prefs; }
