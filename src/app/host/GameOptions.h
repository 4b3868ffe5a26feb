#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/host/Settings.h"

// What a run of the game itself is given, whichever program runs it: where it keeps its files,
// its seed, its remote values and who is at the screen. The command line's other flags (a script,
// a replay, a tuning run) are the programs' business, not the game's.
struct GameOptions {
    bool headless = false;  // nobody at a window: the driver and the clock end the adverts
    std::optional<std::uint64_t> seed;
    std::filesystem::path dataDir;
    std::optional<std::filesystem::path> remoteConfig;
    Settings settings;  // the built-in values unless --settings names a file
    // A phone's safe area to try, as x, y, width, height in pixels of safeAreaScreen (the screen
    // of a headless run and of a window as it opens); none: the whole screen.
    std::optional<glm::ivec4> safeArea;
    static constexpr glm::ivec2 safeAreaScreen{540, 960};

    // A run that leaves no trace and reads no file (a tuning run's player): the saved state and
    // the analytics log live in memory, no data folder is used, and the remote values are these.
    bool inMemory = false;
    // The data folder could not be locked: the saved state is read and never written.
    bool readOnlyStore = false;
    nlohmann::json remoteValues = nlohmann::json::object();  // in memory only
};
