#pragma once

#include <iterator>

// Where a simulated player stands after a turn. Every metric is a double so that one table can
// walk them all: counts and prices stay far below 2^53, where a double holds every integer.
struct TuneMetrics {
    double coins = 0;
    double ballCountLevel = 0;
    double ballDamageLevel = 0;
    double incomeLevel = 0;
    double rows = 0;  // "TotalRowNumber": rows reached in endless play
    double levelsCompleted = 0;
    double leaderboardRank = 0;
    double advertsWatched = 0;      // rewarded adverts watched to the end
    double interstitialsShown = 0;  // the adverts nobody chooses
    double giftBoxesOpened = 0;

    bool operator==(const TuneMetrics&) const = default;
};

// One player's state after one turn. Turn 0 is the state before the first turn, at 0 seconds:
// recording it lets every player's curve start at the same place.
struct TuneSample {
    int turn = 0;
    double seconds = 0;  // simulated play time since the player started
    TuneMetrics metrics;

    bool operator==(const TuneSample&) const = default;
};

// How a metric is written and drawn: its column in the CSV files, its chart's title and the unit
// its axis is labelled with.
struct TuneMetric {
    const char* column;
    const char* title;
    const char* unit;
    double TuneMetrics::*field;
    bool lowerIsBetter = false;  // drawn with the best value at the top
};

// Every metric, in the order of the CSV columns and of the report's charts. A new metric is a
// field above and a row here.
inline constexpr TuneMetric tuneMetrics[] = {
    {"coins", "Coins held", "coins", &TuneMetrics::coins},
    {"ballCountLevel", "Ball-count level", "level", &TuneMetrics::ballCountLevel},
    {"ballDamageLevel", "Ball-damage level", "level", &TuneMetrics::ballDamageLevel},
    {"incomeLevel", "Income level", "level", &TuneMetrics::incomeLevel},
    {"rows", "Rows reached (endless)", "rows", &TuneMetrics::rows},
    {"levelsCompleted", "Levels completed", "levels", &TuneMetrics::levelsCompleted},
    {"leaderboardRank", "Leaderboard rank", "rank (1 = top)", &TuneMetrics::leaderboardRank, true},
    {"advertsWatched", "Rewarded adverts watched", "adverts", &TuneMetrics::advertsWatched},
    {"interstitialsShown", "Interstitial adverts shown", "adverts",
     &TuneMetrics::interstitialsShown},
    {"giftBoxesOpened", "Gift boxes opened", "boxes", &TuneMetrics::giftBoxesOpened},
};

static_assert(sizeof(TuneMetrics) == std::size(tuneMetrics) * sizeof(double),
              "every field of TuneMetrics needs its row in tuneMetrics");
