/*
 * Builds the services of a run from its options, connects them to the world, and starts and steps
 * that world. The constructor only prepares: it seeds the random numbers, fills the world's
 * service pointers, attaches the advert and review screens and registers art and scenes. The
 * loading scene comes with Start, which the first Step calls if nobody has done so before.
 */
#include "app/host/Game.h"

#include <random>

#include "platform/ads/AdvertScreen.h"
#include "platform/review/ReviewScreen.h"
#include "scenes/BuildList.h"
#include "scenes/GameArt.h"
#include "state/LevelScenes.h"

namespace {

// A file named in the options wins over the one in the data directory.
std::filesystem::path RemoteConfigFile(const Options& options) {
    return options.remoteConfig ? *options.remoteConfig : options.dataDir / "remote_config.json";
}

// An in-memory run takes its values from the options and does not read the file.
RemoteConfig RemoteConfigOf(const Options& options) {
    return options.inMemory ? RemoteConfig::FromObject(options.remoteValues)
                            : RemoteConfig::FromFile(RemoteConfigFile(options));
}

// Headless, nobody looks at an advert: an interstitial closes itself and the driver answers the
// rewarded ones.
SimulatedAdvertising::Settings AdvertisingOf(const Options& options) {
    return {.bannerLoadSeconds = options.settings.adBannerLoadSeconds,
            .ready = options.settings.adsReady,
            .viewer = options.headless ? SimulatedAdvertising::Viewer::Script
                                       : SimulatedAdvertising::Viewer::Player};
}

HttpClientSettings HttpOf(const Settings& settings) {
    HttpClientSettings http;
    // Without a configured file the client keeps its own default.
    if (settings.backendCaFile) http.caFile = *settings.backendCaFile;
    return http;
}

SimulatedReview::Settings ReviewOf(const Options& options) {
    return {.fails = options.settings.reviewFails,
            .viewer = options.headless ? SimulatedReview::Viewer::Script
                                       : SimulatedReview::Viewer::Player};
}

}  // namespace

// With inMemory set, neither preferences nor analytics use their files in the data directory.
// Without a given seed one is drawn from random_device, so runs differ; it is kept in seed, from
// which the world is seeded.
Game::Game(const Options& options)
    : seed(options.seed ? *options.seed : std::random_device{}()),
      settings(options.settings),
      prefs(options.inMemory
                ? PreferenceStore::InMemory()
                : PreferenceStore(options.dataDir / "prefs.sqlite",
                                  options.readOnlyStore ? PreferenceStore::Access::ReadOnly
                                                        : PreferenceStore::Access::ReadWrite)),
      remoteConfig(RemoteConfigOf(options)),
      analytics(options.inMemory
                    ? AnalyticsLog::InMemory(AnalyticsClock())
                    : AnalyticsLog(options.dataDir / "analytics.jsonl", AnalyticsClock())),
      ads(AdvertisingOf(options)),
      http(HttpOf(options.settings)),
      links(options.headless ? LinkOpener::LogOnly() : LinkOpener()),
      review(ReviewOf(options)) {
    world.random.Seed(seed);
    // The world gets the addresses of this object's own members, so the game must not be moved
    // while the world is in use.
    world.services.prefs = &prefs;
    world.services.remoteConfig = &remoteConfig;
    world.services.analytics = &analytics;
    world.services.haptics = &haptics;
    world.services.ads = &ads;
    world.services.review = &review;
    world.services.adAppKey = settings.adAppKey;
    world.services.http = &http;
    world.services.reachability = &reachability;
    world.services.applicationId = settings.applicationId;
    world.services.backendUrl = settings.backendUrl.value_or("");
    world.services.links = &links;
    world.services.studioAccount = settings.studioAccount;
    if (options.safeArea)
        world.screen.SetSafeArea(glm::vec4(*options.safeArea), glm::vec2(Options::safeAreaScreen));
    AdvertScreen::Attach(world, ads);
    ReviewScreen::Attach(world, review);
    GameArt::Register(world);
    AddScenesToBuild(world.scenes);
}

// A last save, for preferences changed since the previous one.
Game::~Game() { prefs.Save(); }

void Game::Start() {
    if (hasStarted) return;
    // Set before the call to Step below, which would otherwise find the game not started and call
    // Start again without end.
    hasStarted = true;
    // The hook runs before the loading scene is loaded and before the first frame, so what it sets
    // up is in place for both.
    if (beforeStart) beforeStart();
    world.LoadSceneNow(LevelScenes::loadingScene);
    Step();
}

void Game::Step(double unscaledDeltaTime) {
    // Start already runs the first frame, so returning here keeps this call to one frame. The time
    // passed in is not used for it.
    if (!hasStarted) {
        Start();
        return;
    }
    world.Step(unscaledDeltaTime);
}
