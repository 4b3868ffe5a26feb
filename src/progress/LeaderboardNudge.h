#pragma once

class PreferenceStore;

// What a new height does to the saved leaderboard: passing the opponent right above moves the
// player up a rank, and a player below the five shown meets a new opponent one metre above.
class LeaderboardNudge {
public:
    explicit LeaderboardNudge(PreferenceStore& prefs) : prefs(prefs) {}

    // Equal heights do not pass. The passed opponent drops to the last shown entry.
    void PassOpponents(int height);

private:
    // The opponents do not answer a rank change: their heights stay as saved.
    void IncreaseOpponentHeights() {}

    PreferenceStore& prefs;
};
