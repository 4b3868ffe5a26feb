#pragma once

#include <string>

#include "platform/core/Component.h"

class GameController;
class GameObject;

// An opponent's line of the leaderboard view, pressed to watch that opponent's replay. The scene
// binds each line with its order, the replay board it opens.
//
// The line takes its rank, name and height from its texts the first time it shows, and keeps
// them: a later layout of the view changes the texts, not what the line opens the replay with.
class LeaderboardButtonController : public Component {
public:
    int rank = 0;
    int meter = 0;
    std::string name;
    // Set in the scene: the line's texts.
    GameObject* rankObject = nullptr;
    GameObject* meterObject = nullptr;
    GameObject* nameObject = nullptr;
    GameController* gameController = nullptr;  // found by its tag

    void Awake() override;
    // The view lays its lines out before they show, so the first showing reads laid-out texts.
    void OnEnable() override;

    void Clicked(int order);

private:
    bool read = false;
};
