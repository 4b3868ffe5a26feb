#pragma once

#include "platform/core/Component.h"

class ButtonHandler;
class GameObject;

// The start panel between turns: the play button, the upgrades and the coin counter.
class StartPanelController : public Component {
public:
    // The coin counter carries its label as child 0.
    enum CoinCounterChild { CoinLabel = 0 };

    // Set in the scene.
    ButtonHandler* buttonHandler = nullptr;
    GameObject* collectable = nullptr;  // the coin counter

    void Awake() override;
    void OnEnable() override;
    void SetCollectableText();
};
