#pragma once

#include <string>

class GameObject;
class Transform;
class VirtualCamera;
class World;

// The leaderboard's screens, for the hub: the leaderboard panel over the menu it was opened from,
// and an opponent's replay in place of the board, seen through the replay's camera.
class LeaderboardScreens {
public:
    // The camera that shows gets the higher priority.
    static constexpr int shownCameraPriority = 10;
    static constexpr int hiddenCameraPriority = 9;

    // What the screens show and hide, as the hub has it at each call. A hub on its own has no
    // board: then every board part is none, and no replay opens.
    struct Panels {
        World* world = nullptr;
        GameObject* leaderboardPanel = nullptr;
        GameObject* replayPanel = nullptr;  // the opponent's panel over the replay
        GameObject* lastPanel = nullptr;    // the menu the leaderboard goes back to
        GameObject* playButton = nullptr;
        VirtualCamera* boardCamera = nullptr;
        VirtualCamera* replayCamera = nullptr;
        bool hasBoard = false;
        GameObject* pyramid = nullptr;
        GameObject* launcher = nullptr;
        Transform* locks = nullptr;
        GameObject* waitingBall = nullptr;  // the launcher's ball of the next volley
        GameObject* replays = nullptr;      // the replay boards, one per opponent
    };

    explicit LeaderboardScreens(const Panels& panels) : panels(panels) {}

    // Hides the last panel (the one the pressed button stands in) and shows the leaderboard.
    void OpenLeaderboard();
    void CloseLeaderboardPanel();
    // Only over a settled board, with the play button back: hiding the pyramid while it is built
    // or grows would stop that for good.
    void OpenLeaderboardGameplay(int selection, const std::string& name, int rank, int meter);
    void CloseLeaderboardGameplay();

    // The steps of the replay, for a caller that knows the board has settled (the tutorial, whose
    // card shows only then). The replay board in place of the board:
    void ShowReplayBoard(int selection);
    // That board with the opponent's panel over it, through the replay's camera.
    void ShowReplay(int selection, const std::string& name, int rank, int meter);

private:
    // The board's pyramid, launcher, waiting ball, play button and (in the endless mode with
    // locks) locks.
    void ShowBoard(bool shown);
    void ShowReplays(bool shown, int selection);
    void FocusReplayCamera(bool replay);
    static void Show(GameObject* object, bool shown);

    Panels panels;
};
