#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>

#include "app/bot/AutoplayStyle.h"
#include "app/host/Settings.h"
#include "app/tune/report/TuneOptions.h"

// What the command line asked for. Only flags that were given override saved settings.
struct Options {
    bool headless = false;  // nobody at a window: the driver and the clock end the adverts
    std::optional<std::filesystem::path> script;  // "-" is standard input
    std::optional<int> autoplayTurns;
    std::optional<AutoplayStyle> autoplayStyle;  // --style; none: the bot as it always played
    std::optional<std::uint64_t> seed;
    std::filesystem::path dataDir;
    std::optional<std::filesystem::path> remoteConfig;
    Settings settings;  // the built-in values unless --settings names a file
    std::optional<std::filesystem::path> screenshot;
    double screenshotAfter = 0;
    std::optional<std::int64_t> screenshotAtStep;  // window: the step whose frame is written
    std::optional<std::filesystem::path> record;   // write the session as a replay file
    std::optional<std::filesystem::path> replay;   // play a replay file headless
    std::optional<std::int64_t> untilStep;         // replay: stop right after this step
    bool fullscreen = false;
    double quitAfter = 0;  // window run: close after this many seconds and log the frame rate
    // A phone's safe area to try, as x, y, width, height in pixels of safeAreaScreen (the screen
    // of a headless run and of a window as it opens); none: the whole screen.
    std::optional<glm::ivec4> safeArea;
    static constexpr glm::ivec2 safeAreaScreen{540, 960};
    std::optional<TuneOptions> tune;  // --tune, --tune-merge: the tuning run instead of the game

    // A run that leaves no trace and reads no file (a tuning run's player): the saved state and
    // the analytics log live in memory, no data folder is used, and the remote values are these.
    bool inMemory = false;
    // The data folder could not be locked: the saved state is read and never written.
    bool readOnlyStore = false;
    nlohmann::json remoteValues = nlohmann::json::object();  // in memory only
};
