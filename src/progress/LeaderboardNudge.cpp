/*
 * Compares a new height with the saved opponent heights, and stores a new list before it asks for
 * the rank change.
 */
#include "progress/LeaderboardNudge.h"

#include <vector>

#include "leaderboard/Standings.h"
#include "platform/prefs/PreferenceStore.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"

void LeaderboardNudge::PassOpponents(int height) {
    const int rank = prefs.GetInt(PrefKeys::playerRank, Standings::missingRank);
    std::vector<int> meters = prefs.GetIntArray(PrefKeys::opponentsMeters);
    if (meters.size() < 5) return;
    // Rank 3 is measured against meters[1]; rank 1 has nobody above it.
    if (rank >= 2 && rank <= 5 && height > meters[rank - 2]) IncreaseOpponentHeights();
    if (rank < 6 || height <= meters[3]) return;
    // Height 50 against {90, 80, 70, 40, 30} stores {90, 80, 70, 51, 40}.
    prefs.SetIntArray(PrefKeys::opponentsMeters,
                      {meters[0], meters[1], meters[2], AddClamped(height, 1), meters[3]});
    IncreaseOpponentHeights();
}
