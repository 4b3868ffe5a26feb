#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/World.h"
#include "platform/ads/SimulatedAdvertising.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/haptics/LoggedHaptics.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkReachability.h"
#include "platform/os/LinkOpener.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/review/SimulatedReview.h"

// One run of the game: the outside services, and the world wired to them with every scene of the
// build. The window, the headless loop and the test driver all drive a Game.
class Game {
public:
    // The length of a headless frame: fixed, so a run is repeatable.
    static constexpr double fixedStep = 1.0 / 60.0;

    explicit Game(const Options& options);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    // A run that ends keeps what the game wrote since its last save (a turn's pay is written
    // before the board save that follows it).
    ~Game();

    // Loads the first scene of the build and runs its first frame; later calls do nothing.
    void Start();
    // Called once, at Start, before the first scene loads: the moment a recorder takes the saved
    // state and the remote values as the run begins with them.
    std::function<void()> beforeStart;
    bool started() const { return hasStarted; }
    void Step(double unscaledDeltaTime = fixedStep);

    // The seed of the world's random numbers: the --seed given, or the one drawn for this run.
    const std::uint64_t seed;
    const Settings settings;  // the build settings in force

    // Services first: the world is torn down before them and its last hooks may still use them.
    PreferenceStore prefs;
    RemoteConfig remoteConfig;
    AnalyticsLog analytics;
    LoggedHaptics haptics;  // this machine cannot vibrate: calls go to the log
    // No advertising network here: placeholder adverts, ended by the player at a window or by
    // the driver and the clock of a headless run.
    SimulatedAdvertising ads;
    NetworkReachability reachability;  // the machine's, unless the driver overrides it
    // Destroyed after the world, whose registration post it then aborts: nothing is left running.
    HttpClient http;
    LinkOpener links;  // headless: links are only logged
    // No store here either: a rating dialog of our own, answered by the player at a window and
    // gone by itself in a headless run.
    SimulatedReview review;
    World world;

private:
    // The world's unscaled time, read when an event is logged (the world is built after the log).
    std::function<double()> AnalyticsClock() {
        return [this] { return world.time.unscaledTimeAsDouble(); };
    }

    bool hasStarted = false;
};
