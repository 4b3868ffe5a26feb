#include "scenes/BuildList.h"

#include "platform/World.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "progress/ButtonHandler.h"
#include "scenes/BoardScene.h"
#include "scenes/HubCanvas.h"
#include "services/AdController.h"
#include "services/RemoteVariables.h"
#include "state/LevelScenes.h"
#include "state/PrefKeys.h"

static constexpr int levelSceneCount = 10;

// Every scene starts with these; the copies after the first destroy themselves, so the tuning
// values, the advertising policy and the saved state are set up once per run, before anything
// reads them. The policy reads the tuning values as it starts.
static ButtonHandler& AddSingleInstances(World& world) {
    world.CreateObject("RemoteVariables").AddComponent<RemoteVariables>();
    world.CreateObject("AdController").AddComponent<AdController>()._appKey =
        world.services.adAppKey;
    return HubCanvas::Build(world);
}

// The hub hands the view between the board's camera pose and the replays'.
static void BuildLevelScene(World& world) {
    ButtonHandler& hub = AddSingleInstances(world);
    const BoardScene::Cameras cameras = BoardScene::Build(world);
    hub.normalCamera = &cameras.normal;
    hub.leaderBoardCamera = &cameras.leaderboard;
}

void AddScenesToBuild(SceneManager& scenes) {
    // The loading scene sets up the tuning values and shows nothing.
    scenes.AddToBuild(LevelScenes::loadingScene, [](World& world) {
        world.CreateObject("RemoteVariables").AddComponent<RemoteVariables>();
    });
    for (int number = 1; number <= levelSceneCount; ++number)
        scenes.AddToBuild("Level " + std::to_string(number), BuildLevelScene);
    // A board that no level leads to, for trying tuning values without moving a player on.
    scenes.AddToBuild("Sandbox", BuildLevelScene);
}

std::string FirstSceneName(const World& world) {
    const int level = world.services.prefs ? world.services.prefs->GetInt(PrefKeys::level, 1) : 1;
    return LevelScenes::NameFor(level, world.scenes.sceneCountInBuildSettings());
}
