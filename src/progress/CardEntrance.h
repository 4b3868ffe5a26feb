#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

class GameObject;
class Image;

// A card that comes in rather than cutting in: each time its panel is shown, the dimmed screen
// fades in and the card grows to its size, in a fifth of a second of real time (the wheel's card
// opens with the game's time stopped). Nothing of the card's layout changes once it is in.
class CardEntrance : public Component {
public:
    // Set in the scene.
    GameObject* card = nullptr;
    Image* backdrop = nullptr;

    static constexpr float seconds = 0.2f;
    static constexpr float startScale = 0.82f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color backdropColor{0.f};  // as the scene set it
};
