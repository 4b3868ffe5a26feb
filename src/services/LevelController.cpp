#include "services/LevelController.h"

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "services/RemoteVariables.h"
#include "state/LevelScenes.h"
#include "state/PrefKeys.h"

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

void LevelController::LoadNextScene() {
    isNextSceneLoaded = true;
    const PreferenceStore* prefs = world().services.prefs;
    const int level = prefs ? prefs->GetInt(PrefKeys::level, 1) : 1;
    const std::string name =
        LevelScenes::NameFor(level, world().scenes.sceneCountInBuildSettings());
    if (world().scenes.activeScene().name != name) world().scenes.LoadScene(name);
}
