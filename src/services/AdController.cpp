#include "services/AdController.h"

#include "platform/World.h"

// Placeholder until the advertising service is wired: no advert is ever shown, so no claim pays.
void AdController::Awake() {
    if (instance) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void AdController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdController::StartInterstitialTimer() { interstatialTimerStarted = true; }
void AdController::ShowBanner() {}
void AdController::ShowInterstitial() {}
void AdController::ShowRewarded(int) {}
void AdController::ResetInterstitialTimer() {}
