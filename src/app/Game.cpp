/*
 * Builds the services, hands the world pointers to them, and registers the art and scenes before
 * any scene loads. Start and Step can both begin the run: whichever comes first loads the first
 * scene and runs one frame of it.
 */
#include "app/Game.h"

#include <random>

#include "platform/ads/AdvertScreen.h"
#include "scenes/BuildList.h"
#include "scenes/GameArt.h"

namespace {

std::filesystem::path RemoteConfigFile(const Options& options) {
    return options.remoteConfig ? *options.remoteConfig : options.dataDir / "remote_config.json";
}

// Headless, nobody looks at an advert: an interstitial closes itself and the driver answers the
// rewarded ones.
SimulatedAdvertising::Settings AdvertisingOf(const Options& options) {
    return {.bannerLoadSeconds = options.settings.adBannerLoadSeconds,
            .ready = options.settings.adsReady,
            .viewer = options.headless ? SimulatedAdvertising::Viewer::Script
                                       : SimulatedAdvertising::Viewer::Player};
}

}  // namespace

// Members are built in the order the header declares them, so the world does not exist yet when
// analytics gets its clock. The lambda only keeps this and reads the world's time when it is
// called.
Game::Game(const Options& options)
    : seed(options.seed ? *options.seed : std::random_device{}()),
      settings(options.settings),
      prefs(options.dataDir / "prefs.sqlite"),
      remoteConfig(RemoteConfig::FromFile(RemoteConfigFile(options))),
      analytics(options.dataDir / "analytics.jsonl",
                [this] { return world.time.unscaledTimeAsDouble(); }),
      ads(AdvertisingOf(options)) {
    world.random.Seed(seed);
    world.services.prefs = &prefs;
    world.services.remoteConfig = &remoteConfig;
    world.services.analytics = &analytics;
    world.services.haptics = &haptics;
    world.services.ads = &ads;
    world.services.adAppKey = settings.adAppKey;
    AdvertScreen::Attach(world, ads);
    GameArt::Register(world);
    AddScenesToBuild(world.scenes);
}

Game::~Game() { prefs.Save(); }

void Game::Start() {
    if (hasStarted) return;
    // Set before Step is called below, which would otherwise come straight back to Start.
    hasStarted = true;
    if (beforeStart) beforeStart();
    world.LoadSceneNow(FirstSceneName(world));
    Step();
}

void Game::Step(double unscaledDeltaTime) {
    // The first frame has the fixed length; the time passed to this call is not used.
    if (!hasStarted) {
        Start();
        return;
    }
    world.Step(unscaledDeltaTime);
}
