/*
 * Sets the global time scale and volume when the card is enabled and restores them when it is
 * disabled.
 */
#include "progress/PausePanelController.h"

#include "platform/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "state/PrefKeys.h"

void PausePanelController::OnEnable() {
    world().time.timeScale = 0.f;
    world().audioListener.volume = 0.f;
}

void PausePanelController::OnDisable() {
    world().time.timeScale = 1.f;
    PreferenceStore* prefs = world().services.prefs;
    // Without a store, or with any other value, the volume stays at zero.
    if (prefs && prefs->GetString(PrefKeys::sound) == PrefKeys::enabled)
        world().audioListener.volume = 1.f;
}
