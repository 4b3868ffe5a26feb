#pragma once

class AnalyticsLog;
class PreferenceStore;

// The counters that grow with the board, one per mode: the rows the endless pyramid has gained,
// and the rows of every level-mode pyramid completed. They are the player's height on the
// leaderboard, so each growth is reported and may pass an opponent. They only grow.
class GrowthCounters {
public:
    GrowthCounters(PreferenceStore& prefs, AnalyticsLog* analytics)
        : prefs(prefs), analytics(analytics) {}

    // The endless pyramid has grown by its two new rows.
    void NewLine();
    // The level-mode pyramid is complete: the height grows by a whole pyramid.
    void NewPyramid();

private:
    void Grow(const char* key, int growth);

    PreferenceStore& prefs;
    AnalyticsLog* analytics;  // none: nothing is reported
};
