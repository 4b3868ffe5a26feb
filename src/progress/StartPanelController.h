#pragma once

#include "platform/core/Component.h"

class ButtonHandler;
class GameObject;
class Text;

// The start panel between turns: the play button, the upgrades, the coin counter and the level
// title.
class StartPanelController : public Component {
public:
    // The coin counter carries its label as child 0.
    enum CoinCounterChild { CoinLabel = 0 };

    // Set in the scene.
    ButtonHandler* buttonHandler = nullptr;
    GameObject* collectable = nullptr;  // the coin counter
    GameObject* levelText = nullptr;    // the level title, which the scene may leave out

    void Awake() override;
    void OnEnable() override;
    void SetCollectableText();
    // The counter runs from `from` down (or up) to the balance, so that a purchase is seen to
    // cost what it cost; a later SetCollectableText ends the count.
    void CountCollectableFrom(int from);

    static constexpr float countSeconds = 0.45f;

private:
    Text& CoinText() const;
};
