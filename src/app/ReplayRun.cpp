#include "app/ReplayRun.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/Game.h"
#include "app/GameDriver.h"
#include "app/HeadlessFrontEnd.h"
#include "app/HeadlessRun.h"
#include "app/OutsideText.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/TemporaryFolder.h"
#include "app/TestDriver.h"

namespace {

constexpr int badFileExitCode = 2;

std::optional<ReplayFile> ReadReplay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "pyramid: cannot read replay " << file.string() << ": " << std::strerror(errno)
                  << "\n";
        return std::nullopt;
    }
    try {
        return ReplayFile::Read(in, PYRAMID_VERSION);
    } catch (const ReplayFile::OtherVersion& other) {
        std::cerr << "pyramid: the replay " << file.string() << " was recorded by pyramid "
                  << OutsideText::Quoted(other.version) << " and this is pyramid "
                  << PYRAMID_VERSION
                  << ": it only plays the same on the version that recorded it\n";
    } catch (const ReplayFile::Damaged& damaged) {
        std::cerr << "pyramid: the replay " << file.string() << " is damaged: " << damaged.what()
                  << "\n";
    }
    return std::nullopt;
}

// The store as the session found it, saved where the replayed game will open it.
bool WriteSavedState(const std::filesystem::path& file, const std::vector<PrefEntry>& prefs) {
    PreferenceStore store(file);
    for (const PrefEntry& entry : prefs) store.SetValue(entry.key, entry.value);
    return store.Save();
}

void PrintFinalState(Game& game, HeadlessFrontEnd& frontEnd) {
    TestDriver driver(game);
    frontEnd.AddToDriver(driver);
    AddGameToDriver(driver, game);
    for (const char* command : {"state", "prefs"})
        TestDriver::WriteReply(*driver.Handle(command), std::cout);
}

}  // namespace

int RunReplay(const Options& options) {
    const std::optional<ReplayFile> replay = ReadReplay(*options.replay);
    if (!replay) return badFileExitCode;
    const ReplayHeader& header = replay->header;

    // Declared first: the game saves into it as it goes, and it is removed after the game is.
    const TemporaryFolder folder("pyramid-replay");
    if (!folder.made()) {
        std::cerr << "pyramid: cannot make a folder to replay in: " << folder.error() << "\n";
        return 1;
    }
    if (!WriteSavedState(folder.path() / "prefs.sqlite", header.prefs)) {
        std::cerr << "pyramid: cannot lay out the saved state in " << folder.path().string()
                  << "\n";
        return 1;
    }
    Options recorded;
    // As the session was played: in a window, the adverts waited for the player's buttons.
    recorded.headless = !header.window;
    recorded.seed = header.seed;
    recorded.dataDir = folder.path();
    recorded.settings = header.settings;
    Game game(recorded);
    for (const auto& [key, value] : header.remote.items()) game.remoteConfig.Set(key, value);
    HeadlessFrontEnd frontEnd(game.world, header.screen);

    // Drawn inside the step, where the window draws: before the step's destroys and scene load.
    const std::int64_t stop =
        options.untilStep ? *options.untilStep : std::max<std::int64_t>(1, replay->lastStep());
    std::optional<FileWriteResult> drawn;
    if (options.screenshot)
        game.world.renderPhase = [&] {
            if (game.world.time.frameCount() == stop)
                drawn = frontEnd.SaveScreenshot(*options.screenshot);
        };
    ReplayPlayer player(game, frontEnd, replay->inputs);
    player.PlayTo(stop);
    game.world.renderPhase = nullptr;
    // Stopped at a step, the game is as the window drew it; at the session's end, it is as the
    // session left it, with what arrived after its last step.
    if (!options.untilStep) player.FeedArrived();

    int code = 0;
    if (options.screenshot && !(drawn && *drawn)) {
        std::cerr << "pyramid: could not write the screenshot " << options.screenshot->string()
                  << ": " << (drawn ? drawn->error : "the step was never drawn") << "\n";
        code = 1;
    }
    if (options.script)
        code = std::max(code, RunDriverScript(game, frontEnd, *options.script));
    else
        PrintFinalState(game, frontEnd);
    return player.wentAstray() ? std::max(code, 1) : code;
}
