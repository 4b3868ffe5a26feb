#include "scenes/BuildList.h"

#include <cassert>

#include "platform/World.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/BoardScene.h"
#include "scenes/HubCanvas.h"
#include "services/RemoteVariables.h"
#include "state/PrefKeys.h"

static constexpr int levelSceneCount = 10;
static constexpr int otherSceneCount = 2;

// Every scene starts with these; the copies after the first destroy themselves, so the tuning
// values and the saved state are set up once per run, before anything reads them.
static void AddSingleInstances(World& world) {
    world.CreateObject("RemoteVariables").AddComponent<RemoteVariables>();
    HubCanvas::Build(world);
}

static void BuildLevelScene(World& world) {
    AddSingleInstances(world);
    BoardScene::Build(world);
}

void AddScenesToBuild(SceneManager& scenes) {
    // The loading scene holds only the tuning values until its progress bar arrives.
    scenes.AddToBuild("Controller Level", [](World& world) {
        world.CreateObject("RemoteVariables").AddComponent<RemoteVariables>();
    });
    for (int number = 1; number <= levelSceneCount; ++number)
        scenes.AddToBuild("Level " + std::to_string(number), BuildLevelScene);
    // A board that no level leads to, for trying tuning values without moving a player on.
    scenes.AddToBuild("Sandbox", BuildLevelScene);
}

// A stored level below 1 still lands on a level scene: the cycle continues downwards.
std::string LevelSceneName(int level, int sceneCountInBuild) {
    const int levelScenes = sceneCountInBuild - otherSceneCount;
    assert(levelScenes > 0 && "the build holds level scenes");
    int number = level % levelScenes;
    if (number <= 0) number += levelScenes;
    return "Level " + std::to_string(number);
}

std::string FirstSceneName(const World& world) {
    const int level = world.services.prefs ? world.services.prefs->GetInt(PrefKeys::level, 1) : 1;
    return LevelSceneName(level, world.scenes.sceneCountInBuildSettings());
}
