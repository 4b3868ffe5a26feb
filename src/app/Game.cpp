#include "app/Game.h"

#include <random>

#include "scenes/BuildList.h"
#include "scenes/GameArt.h"

namespace {

std::filesystem::path RemoteConfigFile(const Options& options) {
    return options.remoteConfig ? *options.remoteConfig : options.dataDir / "remote_config.json";
}

}  // namespace

Game::Game(const Options& options)
    : seed(options.seed ? *options.seed : std::random_device{}()),
      settings(options.settings),
      prefs(options.dataDir / "prefs.sqlite"),
      remoteConfig(RemoteConfig::FromFile(RemoteConfigFile(options))),
      analytics(options.dataDir / "analytics.jsonl",
                [this] { return world.time.unscaledTimeAsDouble(); }) {
    world.random.Seed(seed);
    world.services.prefs = &prefs;
    world.services.remoteConfig = &remoteConfig;
    world.services.analytics = &analytics;
    world.services.haptics = &haptics;
    GameArt::Register(world);
    AddScenesToBuild(world.scenes);
}

Game::~Game() { prefs.Save(); }

void Game::Start() {
    if (hasStarted) return;
    hasStarted = true;
    if (beforeStart) beforeStart();
    world.LoadSceneNow(FirstSceneName(world));
    Step();
}

void Game::Step(double unscaledDeltaTime) {
    if (!hasStarted) {
        Start();
        return;
    }
    world.Step(unscaledDeltaTime);
}
