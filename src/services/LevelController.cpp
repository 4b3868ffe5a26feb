/*
 * Cuts the loading wait short and asks for the scene that the saved level maps to.
 */
#include "services/LevelController.h"

#include "platform/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "state/LevelScenes.h"
#include "state/PrefKeys.h"

void LevelController::StopLoadRoutine() {
    if (isNextSceneLoaded) return;
    StopAllCoroutines();
    LoadNextScene();
}

void LevelController::LoadNextScene() {
    // Set even when no load follows below, so a later StopLoadRoutine returns at once.
    isNextSceneLoaded = true;
    const PreferenceStore* prefs = world().services.prefs;
    const int level = prefs ? prefs->GetInt(PrefKeys::level, 1) : 1;
    const std::string name =
        LevelScenes::NameFor(level, world().scenes.sceneCountInBuildSettings());
    // Skips reloading a scene that is already active.
    if (world().scenes.activeScene().name != name) world().scenes.LoadScene(name);
}
