#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <system_error>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/WindowRun.h"
#include "app/host/Game.h"
#include "app/replay/ReplayRun.h"
#include "app/tune/run/TuneRun.h"
#include "platform/os/DataFolderLock.h"

namespace {

constexpr int folderInUseExitCode = 4;

// The log goes to stderr so that stdout carries only the driver's replies.
void SetUpLog() {
    auto logger = spdlog::stderr_color_mt("pyramid");
    logger->set_pattern("[%l] %v");
    spdlog::set_default_logger(logger);
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = ParseCommandLine(argc, argv);
    if (auto* exit = std::get_if<CommandLineExit>(&parsed)) {
        (exit->exitCode == 0 ? std::cout : std::cerr) << exit->message;
        return exit->exitCode;
    }
    const Options& options = std::get<Options>(parsed);
    SetUpLog();
    // Tuning runs play in memory, each player in a process of its own: no data folder is used.
    if (options.tune) return RunTune(*options.tune);
    // A replay plays in a folder of its own: the player's saves are never opened.
    if (options.replay) return RunReplay(options);

    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    if (error) {
        std::cerr << "pyramid: cannot use data folder " << options.dataDir.string() << ": "
                  << error.message() << "\n";
        return 2;
    }
    if (!options.headless && !HasDisplay()) {
        std::cerr << "pyramid: " << noDisplayMessage << "\n";
        return noDisplayExitCode;
    }

    // Taken before the store opens and held to the end: two games on one folder would each save
    // over the other's turns.
    DataFolderLock folderLock(options.dataDir / "pyramid.lock");
    if (folderLock.HeldElsewhere()) {
        const std::string holder =
            folderLock.Holder() ? " (pid " + std::to_string(*folderLock.Holder()) + ")" : "";
        std::cerr << "pyramid: another pyramid" << holder << " is using "
                  << options.dataDir.string() << "; close it first\n";
        return folderInUseExitCode;
    }
    // Unguarded, another game may be writing the store: this one reads the saved game and plays
    // it without writing the store, rather than turn the player away for a stray file.
    Options played = options;
    if (!folderLock.Held()) {
        spdlog::error(
            "Cannot lock the data folder {} ({}); another game may be using it, so this one plays "
            "the saved game in memory: progress is not being saved",
            options.dataDir.string(), folderLock.Error());
        played.readOnlyStore = true;
    }

    Game game(played);
    if (options.headless) return RunHeadless(game, played);
    WindowOptions window;
    window.fullscreen = options.fullscreen;
    window.renderer = RendererChoiceNamed(game.settings.renderer).value();
    window.quitAfterSeconds = options.quitAfter;
    window.reportFrameRate = options.quitAfter > 0;
    window.record = options.record;
    window.screenshot = options.screenshot;
    if (options.screenshotAtStep) window.screenshotAtStep = *options.screenshotAtStep;
    const int code = RunWindow(game, window);
    if (code == noDisplayExitCode) std::cerr << "pyramid: " << noDisplayMessage << "\n";
    return code;
}
