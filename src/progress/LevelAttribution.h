#pragma once

class AnalyticsLog;

// The completed levels that the attribution partner hears of, each by its own token.
class LevelAttribution {
public:
    // The token of that completed level; none for a level that is no milestone.
    static const char* TokenFor(int completedLevel);
    static void Track(AnalyticsLog* analytics, int completedLevel);
};
