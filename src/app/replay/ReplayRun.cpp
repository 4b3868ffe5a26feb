#include "app/replay/ReplayRun.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/HeadlessRun.h"
#include "app/driver/GameDriver.h"
#include "app/driver/TestDriver.h"
#include "app/host/Game.h"
#include "app/host/HeadlessFrontEnd.h"
#include "app/replay/ReplayFile.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayProgress.h"
#include "platform/files/OutsideText.h"
#include "platform/files/TemporaryFolder.h"
#include "platform/os/StopSignals.h"

namespace {

constexpr int badFileExitCode = 2;

// Checked whole before anything plays; the stream is left at the first input, to be read again
// as the game reaches each one.
std::optional<ReplayFile> ReadReplay(const std::filesystem::path& file, std::ifstream& in) {
    in.open(file, std::ios::binary);
    if (!in) {
        std::cerr << "pyramid: cannot read replay " << file.string() << ": " << std::strerror(errno)
                  << "\n";
        return std::nullopt;
    }
    try {
        ReplayFile replay = ReplayFile::Read(in, PYRAMID_VERSION);
        in.clear();
        if (replay.inputsStart < 0 || !in.seekg(replay.inputsStart)) {
            std::cerr << "pyramid: cannot read replay " << file.string()
                      << " twice: it must be a file, not a pipe\n";
            return std::nullopt;
        }
        if (replay.cutLine > 0)
            std::cerr << "pyramid: the replay " << file.string() << " ends in line "
                      << replay.cutLine << ", cut short: it plays up to line " << replay.cutLine - 1
                      << ", step " << replay.lastStep << "\n";
        return replay;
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

int PlayReplay(const Options& options, const StopSignals& signals) {
    std::ifstream in;
    const std::optional<ReplayFile> replay = ReadReplay(*options.replay, in);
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
    // A replay plays the session elsewhere and later: it registers nobody and opens no link.
    game.reachability.Override(false);
    game.links = LinkOpener::LogOnly();
    for (const auto& [key, value] : header.remote.items()) game.remoteConfig.Set(key, value);
    HeadlessFrontEnd frontEnd(game.world, header.screen);

    // Drawn inside the step, where the window draws: before the step's destroys and scene load.
    const std::int64_t stop =
        options.untilStep ? *options.untilStep : std::max<std::int64_t>(1, replay->lastStep);
    std::optional<FileWriteResult> drawn;
    if (options.screenshot)
        game.world.renderPhase = [&] {
            if (game.world.time.frameCount() == stop)
                drawn = frontEnd.SaveScreenshot(*options.screenshot);
        };
    ReplayInputs inputs(in);
    ReplayPlayer player(game, frontEnd, inputs);
    try {
        ReplayProgress progress(stop, std::cerr, ReplayProgress::StandardErrorIsATerminal());
        player.PlayTo(stop, [&] {
            progress.At(game.world.time.frameCount());
            return signals.Caught() == 0;
        });
        game.world.renderPhase = nullptr;
        // Interrupted: the folder goes with everything in it, and nothing is reported.
        if (signals.Caught() != 0) return 1;
        // Stopped at a step, the game is as the window drew it; at the session's end, it is as
        // the session left it, with what arrived after its last step.
        if (!options.untilStep) player.FeedArrived();
    } catch (const ReplayFile::Damaged& damaged) {
        std::cerr << "pyramid: the replay " << options.replay->string()
                  << " changed while it played: " << damaged.what() << "\n";
        return badFileExitCode;
    }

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

}  // namespace

int RunReplay(const Options& options) {
    StopSignals signals;
    const int code = PlayReplay(options, signals);
    signals.EndAsAsked();  // the replay's folder is gone by now
    return code;
}
