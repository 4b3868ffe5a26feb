#pragma once

#include <string>

class ButtonHandler;
class GameObject;
class PreferenceStore;

// The leaderboard's screens, for the hub: the leaderboard panel over the menu it was opened from,
// and an opponent's replay in place of the board, seen through the replay's camera.
class LeaderboardScreens {
public:
    // The camera that shows gets the higher priority.
    static constexpr int shownCameraPriority = 10;
    static constexpr int hiddenCameraPriority = 9;

    explicit LeaderboardScreens(ButtonHandler& hub) : hub(hub) {}

    // Hides the panel the pressed button stands in and shows the leaderboard.
    void OpenLeaderboard();
    void CloseLeaderboardPanel();
    // Only over a settled board, with the play button back: hiding the pyramid while it is built
    // or grows would stop that for good.
    void OpenLeaderboardGameplay(int selection, const std::string& name, int rank, int meter);
    void CloseLeaderboardGameplay();

private:
    // The board's pyramid, launcher, waiting ball, play button and (in the endless mode with
    // locks) locks.
    void ShowBoard(bool shown);
    void ShowReplays(bool shown, int selection);
    void FocusReplayCamera(bool replay);
    static void Show(GameObject* object, bool shown);

    ButtonHandler& hub;
};
