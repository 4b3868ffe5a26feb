#pragma once

#include "platform/core/Component.h"

class ButtonHandler;
class GameObject;

// The start panel between turns: the play button, the upgrades and the coin counter.
class StartPanelController : public Component {
public:
    // Set in the scene.
    ButtonHandler* buttonHandler = nullptr;
    GameObject* collectable = nullptr;  // its child 0 carries the label

    void OnEnable() override;
    void SetCollectableText();
};
