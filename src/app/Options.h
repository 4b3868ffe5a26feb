#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/bot/AutoplayStyle.h"
#include "app/host/GameOptions.h"
#include "app/tune/report/TuneOptions.h"

// What the command line asked for: the game's own options and what each program adds to them.
// Only flags that were given override saved settings.
struct Options : GameOptions {
    std::optional<std::filesystem::path> script;  // "-" is standard input
    std::optional<int> autoplayTurns;
    std::optional<AutoplayStyle> autoplayStyle;  // --style; none: the bot as it always played
    std::optional<std::filesystem::path> screenshot;
    double screenshotAfter = 0;
    std::optional<std::int64_t> screenshotAtStep;  // window: the step whose frame is written
    std::optional<std::filesystem::path> record;   // write the session as a replay file
    std::optional<std::filesystem::path> replay;   // play a replay file headless
    std::optional<std::int64_t> untilStep;         // replay: stop right after this step
    bool fullscreen = false;
    double quitAfter = 0;  // window run: close after this many seconds and log the frame rate
    std::optional<TuneOptions> tune;  // --tune, --tune-merge: the tuning run instead of the game
};
