/*
 * Pops the banner up with a punch and its sound, then hides it again from a coroutine.
 */
#include "progress/CompletionBanner.h"

#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

void CompletionBanner::Show() {
    gameObject().SetActive(true);
    world().tweens.KillTweensOf(gameObject(), true);
    world().tweens.PunchScale(transform(), glm::vec3(punch), 0.4f, 1, 0.5f);
    if (auto* fanfare = GetComponent<AudioSource>()) fanfare->Play();
    // A hide still pending from an earlier call would cut this showing short of its 1.8 seconds.
    StopAllCoroutines();
    StartCoroutine(HideLater());
}

Routine CompletionBanner::HideLater() {
    co_await WaitForSeconds(shownSeconds);
    gameObject().SetActive(false);
}
