#pragma once

#include "progress/hub/LeaderboardScreens.h"

class GameObject;
class PreferenceStore;
class TutorialController;

// The hub's side of the leaderboard tutorial: when it is due, and what its two buttons do. It is
// due once per installation, at the volley (or, in the endless mode, the level) the remote values
// name; its card is shown when the play button comes back, so that its steps, which put a replay
// board in place of the board, never hide a pyramid that is still growing or being built.
class LeaderboardTutorial {
public:
    // The first opponent's replay, with that opponent's numbers fixed.
    static constexpr int replaySelection = 0;
    static constexpr const char* replayName = "Hunter";
    static constexpr int replayRank = 1;
    static constexpr int replayMeter = 602;

    // What the tutorial shows and hides, as the hub has it at each call.
    struct Panels {
        LeaderboardScreens::Panels leaderboard;
        GameObject* tutorialPanel = nullptr;
        GameObject* startPanel = nullptr;
    };

    LeaderboardTutorial() = default;
    LeaderboardTutorial(const LeaderboardTutorial&) = delete;
    LeaderboardTutorial& operator=(const LeaderboardTutorial&) = delete;

    // The counter the hub has just read: the tutorial becomes due at its level.
    void StartIfDue(int count, const PreferenceStore& prefs);
    // With the play button back: the first step, if the tutorial is due.
    void ShowIfDue(const Panels& panels);

    // Step one's button: the leaderboard over the start panel, the first replay board behind it.
    // The hub makes the start panel the one the leaderboard goes back to.
    void FirstPartCompleted(const Panels& panels);
    // Step two's button: the first opponent's replay.
    void SecondPartCompleted(const Panels& panels);

private:
    static bool AlreadyShown(const PreferenceStore& prefs);
    static TutorialController* Controller(const Panels& panels);

    bool due = false;
};
