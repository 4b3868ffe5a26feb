#pragma once

#include <functional>
#include <utility>

class AnalyticsLog;
class PreferenceStore;

// The counters that grow with the board, one per mode: the rows the endless pyramid has gained,
// and the rows of every level-mode pyramid completed. They are the player's height on the
// leaderboard, so each growth is reported, may pass an opponent, and is shown on the leaderboard
// and the rank badge. They only grow.
class GrowthCounters {
public:
    // moveUp: the player has passed the opponent right above (the hub's IncreaseOpponentHeights).
    GrowthCounters(PreferenceStore& prefs, AnalyticsLog* analytics, std::function<void()> moveUp)
        : prefs(prefs), analytics(analytics), moveUp(std::move(moveUp)) {}

    // The endless pyramid has grown by its two new rows.
    void NewLine();
    // The level-mode pyramid is complete: the height grows by a whole pyramid.
    void NewPyramid();

private:
    void Grow(const char* key, int growth);

    PreferenceStore& prefs;
    AnalyticsLog* analytics;  // none: nothing is reported
    std::function<void()> moveUp;
};
