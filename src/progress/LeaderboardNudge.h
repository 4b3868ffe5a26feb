#pragma once

#include <functional>
#include <utility>

class PreferenceStore;

// What a new height does to the saved leaderboard: passing the opponent right above moves the
// player up a rank, and a player below the five shown meets a new opponent one metre above.
class LeaderboardNudge {
public:
    // increaseOpponentHeights moves the player up a rank; none: the rank stays.
    explicit LeaderboardNudge(PreferenceStore& prefs,
                              std::function<void()> increaseOpponentHeights = {})
        : prefs(prefs), increaseOpponentHeights(std::move(increaseOpponentHeights)) {}

    // Equal heights do not pass. The passed opponent drops to the last shown entry.
    void PassOpponents(int height);

private:
    void IncreaseOpponentHeights() {
        if (increaseOpponentHeights) increaseOpponentHeights();
    }

    PreferenceStore& prefs;
    std::function<void()> increaseOpponentHeights;
};
