#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

// The side offer button of the start panel: it brings back the offer the player declined last.
// Child i is the icon of offer kind i (OfferTable). While an offer is stored the button shows its
// icon, can be pressed, catches touches and pulses; otherwise it is greyed, still and its image
// lets touches through.
class SidePopupController : public Component {
public:
    // Set in the scene: the button's tint with an offer stored, and without.
    Color activeColor{1.f};
    Color inactiveColor{0.55f, 0.57f, 0.66f, 1.f};
    glm::vec3 pulseAmount{0.12f, 0.12f, 0.f};
    float pulseSeconds = 1.2f;

    void Start() override { CheckActivation(); }
    void OnEnable() override { CheckActivation(); }

private:
    static constexpr int pulseVibrato = 2;
    static constexpr float pulseElasticity = 1.f;

    void CheckActivation();
    // The looping pulse: played from where it stands, or stopped at rest.
    void Animate(bool playing);

    Tween pulse;
};
