#include "scenes/BuildList.h"

#include "platform/World.h"
#include "platform/core/SceneManager.h"
#include "progress/ButtonHandler.h"
#include "scenes/BoardScene.h"
#include "scenes/HubCanvas.h"
#include "scenes/LoadingScene.h"
#include "scenes/PersistentCanvases.h"
#include "services/AdController.h"
#include "services/AndroidReviewManager.h"
#include "services/RemoteVariables.h"
#include "services/TovikSDK.h"
#include "state/LevelScenes.h"

static constexpr int levelSceneCount = 10;

// The studio backend's registration starts with the run, in the loading scene; the object
// survives the scene loads, so it runs once per run.
static void AddBackendRegistration(World& world) {
    world.CreateObject("TovikSDK").AddComponent<TovikSDK>();
}

// Every scene starts with these; the copies after the first destroy themselves, so the tuning
// values, the advertising policy and the persistent canvases are set up once per run, in the
// loading scene, before anything reads them. The policy reads the tuning values as it starts.
static void AddSingleInstances(World& world) {
    world.CreateObject("RemoteVariables").AddComponent<RemoteVariables>();
    world.CreateObject("AdController").AddComponent<AdController>()._appKey =
        world.services.adAppKey;
    PersistentCanvases::Add(world);
}

static void BuildLoadingScene(World& world) {
    AddSingleInstances(world);
    AddBackendRegistration(world);
    LoadingScene::Build(world);
}

static Prefab ReviewPrompt() {
    return Prefab([](World& world) -> GameObject& {
        GameObject& prompt = world.CreateObject("ReviewManager");
        prompt.AddComponent<AndroidReviewManager>();
        return prompt;
    });
}

// The hub hands the view between the board's camera pose and the replays'.
static void BuildLevelScene(World& world) {
    AddSingleInstances(world);
    ButtonHandler& hub = HubCanvas::Build(world);
    hub.reviewManager = ReviewPrompt();
    const BoardScene::Cameras cameras = BoardScene::Build(world);
    hub.normalCamera = &cameras.normal;
    hub.leaderBoardCamera = &cameras.leaderboard;
}

void AddScenesToBuild(SceneManager& scenes) {
    scenes.AddToBuild(LevelScenes::loadingScene, BuildLoadingScene);
    // A board that no level leads to, for trying tuning values without moving a player on.
    scenes.AddToBuild("Sandbox", BuildLevelScene);
    for (int number = 1; number <= levelSceneCount; ++number)
        scenes.AddToBuild("Level " + std::to_string(number), BuildLevelScene);
}
