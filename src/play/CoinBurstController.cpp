/*
 * Destroys its own object once the particle effect's duration has passed, or after a wait of zero
 * seconds without one.
 */
#include "play/CoinBurstController.h"

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleEffect.h"

void CoinBurstController::Start() { StartCoroutine(RemoveWhenSpent()); }

Routine CoinBurstController::RemoveWhenSpent() {
    const auto* burst = GetComponent<ParticleEffect>();
    co_await WaitForSeconds(burst ? burst->duration : 0.f);
    world().Destroy(gameObject());
}
