#include "services/LevelController.h"

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "services/RemoteVariables.h"
#include "state/LevelScenes.h"
#include "state/PrefKeys.h"
#include "state/SavedState.h"

void LevelController::Start() {
    isNextSceneLoaded = false;
    if (Image* bar = loadObject ? loadObject->GetComponent<Image>() : nullptr)
        world().tweens.Fill(*bar, loadedFill, RemoteVariables::loadingScreenTime);
    StartCoroutine(LoadRoutine());
}

Routine LevelController::LoadRoutine() {
    co_await WaitForSeconds(RemoteVariables::loadingScreenTime);
    if (!isNextSceneLoaded) LoadNextScene();
}

void LevelController::StopLoadRoutine() {
    if (isNextSceneLoaded) return;
    StopAllCoroutines();
    LoadNextScene();
}

// The saved state is laid out and mended before its level chooses the scene: a stored level of 0
// would otherwise load the last level scene under the title "Level 1". The hub of that scene
// mends the upgrade levels, whose ceilings the upgrades know.
void LevelController::LoadNextScene() {
    isNextSceneLoaded = true;
    PreferenceStore* prefs = world().services.prefs;
    if (prefs) SavedState(*prefs).Prepare();
    const int level = prefs ? prefs->GetInt(PrefKeys::level, 1) : 1;
    const std::string name =
        LevelScenes::NameFor(level, world().scenes.sceneCountInBuildSettings());
    if (world().scenes.activeScene().name != name) world().scenes.LoadScene(name);
}
