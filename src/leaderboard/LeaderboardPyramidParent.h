#pragma once

#include "platform/core/Component.h"

class GameController;
class GameObject;
class LeaderboardLauncherFPS;
class LeaderboardPyramid;
class Transform;

// One opponent's replay board: its pyramid, its launcher and the parent of the balls it has in
// play. The board's GameController keeps the five of them as the children of its
// leaderboardPyramids, in the order of the opponent lines.
class LeaderboardPyramidParent : public Component {
public:
    // Set in the scene.
    GameObject* leaderBoardPyramid = nullptr;
    GameObject* leaderBoardLauncherFPS = nullptr;
    // The replay's balls in play, and nothing else: the next volley waits until it is empty.
    Transform* ballParent = nullptr;

    void Awake() override;

    LeaderboardPyramid& Pyramid() const;
    LeaderboardLauncherFPS& Launcher() const;

    // The replay board that a part of it (its launcher, a cube) stands in.
    static LeaderboardPyramidParent* Above(const Transform& part);
    // The replay board the player is watching.
    static LeaderboardPyramidParent* Selected(const GameController& board);
};
