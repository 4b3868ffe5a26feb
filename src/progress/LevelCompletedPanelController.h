#pragma once

#include "platform/core/Component.h"

class Text;

// The level-completed card: its title names the level just completed.
class LevelCompletedPanelController : public Component {
public:
    Text* levelText = nullptr;  // set in the scene

    // The saved level has already moved on to the next level when the card shows.
    void Awake() override;
    void OnEnable() override;
};
