#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/Settings.h"

// What the command line asked for. Only flags that were given override saved settings.
struct Options {
    bool headless = false;
    std::optional<std::filesystem::path> script;  // "-" is standard input
    std::optional<int> autoplayTurns;
    std::optional<std::uint64_t> seed;
    std::filesystem::path dataDir;
    std::optional<std::filesystem::path> remoteConfig;
    Settings settings;  // the built-in values unless --settings names a file
    std::optional<std::filesystem::path> screenshot;
    double screenshotAfter = 0;
    bool fullscreen = false;
    double quitAfter = 0;  // window run: close after this many seconds and log the frame rate
};
