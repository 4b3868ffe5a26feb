#include "progress/PausePanelController.h"

#include "platform/World.h"
#include "platform/audio/AudioListener.h"
#include "platform/prefs/PreferenceStore.h"
#include "state/PrefKeys.h"

void PausePanelController::OnEnable() {
    world().time.timeScale = 0.f;
    AudioListener::volume = 0.f;
}

void PausePanelController::OnDisable() {
    world().time.timeScale = 1.f;
    PreferenceStore* prefs = world().services.prefs;
    if (prefs && prefs->GetString(PrefKeys::sound) == PrefKeys::enabled)
        AudioListener::volume = 1.f;
}
