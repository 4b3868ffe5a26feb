#pragma once

class ButtonHandler;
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

    explicit LeaderboardTutorial(ButtonHandler& hub) : hub(hub) {}
    LeaderboardTutorial(const LeaderboardTutorial&) = delete;
    LeaderboardTutorial& operator=(const LeaderboardTutorial&) = delete;

    // The counter the hub has just read: the tutorial becomes due at its level.
    void StartIfDue(int count);
    // With the play button back: the first step, if the tutorial is due.
    void ShowIfDue();

    // Step one's button: the leaderboard over the start panel, the first replay board behind it.
    void FirstPartCompleted();
    // Step two's button: the first opponent's replay.
    void SecondPartCompleted();

private:
    bool AlreadyShown() const;
    TutorialController* Controller() const;

    ButtonHandler& hub;
    bool due = false;
};
