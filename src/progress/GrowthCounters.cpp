/*
 * Adds rows to one mode's saved counter, then hands the new height on to analytics, the opponents,
 * the rank badge and the leaderboard view.
 */
#include "progress/GrowthCounters.h"

#include "leaderboard/LeaderboardController.h"
#include "leaderboard/LeaderboardPanelController.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/prefs/PreferenceStore.h"
#include "progress/LeaderboardNudge.h"
#include "state/BoardGeometry.h"
#include "state/Events.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"

void GrowthCounters::NewLine() { Grow(PrefKeys::endlessBoard.totalRowNumber, 2); }

void GrowthCounters::NewPyramid() {
    Grow(PrefKeys::levelBoard.totalRowNumber, BoardGeometry::rowCount);
}

void GrowthCounters::Grow(const char* key, int growth) {
    // A counter not stored yet grows from the start row count, not from zero.
    const int counter = AddClamped(prefs.GetInt(key, BoardGeometry::startRowCount), growth);
    prefs.SetInt(key, counter);
    if (analytics) analytics->Event(Events::rowUnlockedNumber, counter);
    LeaderboardNudge(prefs, moveUp).PassOpponents(prefs.GetInt(key, BoardGeometry::startRowCount));
    // Saved after the opponents are handled, so one save covers the counter and whatever that step
    // stored.
    prefs.Save();
    if (LeaderboardPanelController* badge = LeaderboardPanelController::instance)
        badge->UpdateLeaderBoardPanel();
    if (LeaderboardController* view = LeaderboardController::instance) view->UpdateLeaderboard();
}
