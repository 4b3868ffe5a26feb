#pragma once

#include <string>

#include "platform/core/Component.h"

class GameObject;
class Text;

// The panel over an opponent's replay: the opponent's rank and name, and their height on the
// replay's height meter. Whoever opens the replay sets the watched opponent first.
class LeaderboardGameplayController : public Component {
public:
    int watchedPlayerMeter = 0;
    int watchedPlayerRank = 0;
    std::string watchedPlayerName;

    // Set in the scene.
    Text* infoPanel = nullptr;
    GameObject* meterPanel = nullptr;  // carries the MeterControllerLeaderboard

    void Awake() override;
    void OnEnable() override;
};
