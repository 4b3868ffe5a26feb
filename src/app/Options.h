#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/Settings.h"

// What the command line asked for. Only flags that were given override saved settings.
struct Options {
    bool headless = false;  // nobody at a window: the driver and the clock end the adverts
    std::optional<std::filesystem::path> script;  // "-" is standard input
    std::optional<int> autoplayTurns;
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
};
