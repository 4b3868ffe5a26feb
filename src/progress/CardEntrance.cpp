/*
 * Grows a card to full size while its backdrop fades in on enable, and returns both to their
 * resting state on disable.
 */
#include "progress/CardEntrance.h"

#include <cassert>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void CardEntrance::Awake() {
    assert(card && backdrop && "the scene sets the card and its dimmed screen");
    // The fade's target alpha, read before OnEnable sets the backdrop's own to 0.
    backdropColor = backdrop->color;
}

void CardEntrance::OnEnable() {
    card->transform().localScale = glm::vec3(startScale);
    world().tweens.Scale(card->transform(), 1.f, seconds).SetEase(Ease::OutQuad).SetRealTime();
    backdrop->color = Color(backdropColor.r, backdropColor.g, backdropColor.b, 0.f);
    world().tweens.Fade(*backdrop, backdropColor.a, seconds).SetRealTime();
}

// Shown again, it comes in again from the start.
void CardEntrance::OnDisable() {
    // The tweens go first, or one still running could overwrite the values restored below.
    world().tweens.KillTweensOf(*card, true);
    world().tweens.KillTweensOf(backdrop->gameObject(), true);
    card->transform().localScale = glm::vec3(1.f);
    backdrop->color = backdropColor;
}
