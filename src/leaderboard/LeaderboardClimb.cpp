/*
 * Moves the player up one rank in the preferences and, after a wait, may move them down again.
 * Both steps work on saved values alone, and the views are told to reread them only once the
 * push-down has been stored. A smaller rank number is a higher place.
 */
#include "leaderboard/LeaderboardClimb.h"

#include "leaderboard/LeaderboardController.h"
#include "leaderboard/LeaderboardPanelController.h"
#include "leaderboard/Standings.h"
#include "platform/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "progress/ButtonHandler.h"
#include "services/RemoteVariables.h"
#include "state/BoardGeometry.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"

void LeaderboardClimb::IncreaseOpponentHeights() {
    const int rank = Standings::SavedRank(Prefs());
    // Stored before the coroutine starts, because PushDown compares this new rank with the last
    // push's.
    Prefs().SetInt(PrefKeys::playerRank, AddClamped(rank, -1));
    // Stopping the waiting push-down first keeps at most one pending, and its wait starts over.
    hub.StopCoroutine(hub.leadboardCounter);
    hub.leadboardCounter = hub.StartCoroutine(PushDown());
}

Routine LeaderboardClimb::PushDown() {
    // A missing rank of the last push is no rank at all: it never stops one.
    if (Prefs().GetInt(PrefKeys::previousPlayerRank) == Standings::SavedRank(Prefs())) co_return;
    co_await WaitForSeconds(RemoteVariables::leaderboard_decrease_time);
    // Read again after the wait, since the rank and height may have changed meanwhile.
    const int rank = Standings::SavedRank(Prefs());
    const int height = Standings::PlayerHeight(Prefs(), BoardGeometry::startRowCount);
    const Standings::Standing after =
        Standings::PushedDown(rank, height, Prefs().GetIntArray(PrefKeys::opponentsMeters));
    // Keeps the rank from before the push. Climbing from 10 to 9 stores 9; if the push returns the
    // player to 10, the next climb to 9 matches it and stays.
    Prefs().SetInt(PrefKeys::previousPlayerRank, rank);
    Prefs().SetInt(PrefKeys::playerRank, after.playerRank);
    Prefs().SetIntArray(PrefKeys::opponentsMeters, after.meters);
    Prefs().Save();
    if (LeaderboardController::instance) LeaderboardController::instance->UpdateLeaderboard();
    if (LeaderboardPanelController* badge = LeaderboardPanelController::instance)
        badge->UpdateLeaderBoardPanel();
}

PreferenceStore& LeaderboardClimb::Prefs() const { return *hub.world().services.prefs; }
