// The game in a browser page (web/pyramid.js starts it). The page hands over the command line
// (settings, remote configuration, the data folder it mounted on the browser's storage) and runs
// the frames: main returns at once and the browser's loop calls the game from then on, so
// everything the game uses lives on the heap, never on main's stack.
#include <emscripten.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/WindowRun.h"
#include "app/driver/GameDriver.h"
#include "app/driver/TestDriver.h"
#include "app/host/Game.h"
#include "app/host/HeadlessFrontEnd.h"
#include "platform/files/BrowserStorage.h"
#include "platform/haptics/VibrationHaptics.h"

namespace {

// The page opened with ?driver: the driver's line protocol, one line a call from JavaScript, on a
// headless game exactly as `--headless --script` runs it. Opened with ?inspect, the game plays in
// the page as usual and the driver only reads it (the page lets state, prefs and events through).
struct DriverSession {
    explicit DriverSession(Game& game, bool headless) : driver(game) {
        if (headless) {
            frontEnd = std::make_unique<HeadlessFrontEnd>(game.world);
            frontEnd->AddToDriver(driver);
        } else {
            // The buttons where the page shows them, for a check that taps them.
            driver.AddStateField([&world = game.world](TestDriver::Reply& state) {
                state["buttons"] =
                    HeadlessFrontEnd::PressableButtons(world, world.screen.metrics());
            });
        }
        AddGameToDriver(driver, game);
    }
    std::unique_ptr<HeadlessFrontEnd> frontEnd;
    TestDriver driver;
};

std::unique_ptr<Game> game;
std::unique_ptr<VibrationHaptics> vibration;
std::unique_ptr<DriverSession> driverSession;

// The log goes to the browser's console through the page, which sorts the lines by level.
void SetUpLog() {
    auto logger = spdlog::stderr_logger_mt("pyramid");
    logger->set_pattern("[%l] %v");
    spdlog::set_default_logger(logger);
}

}  // namespace

// One driver line in, its reply line out (empty for a blank line or a comment).
extern "C" EMSCRIPTEN_KEEPALIVE const char* pyramid_driver(const char* line) {
    static std::string reply;
    reply.clear();
    if (!driverSession) return reply.c_str();
    if (auto answer = driverSession->driver.Handle(line))
        reply = answer->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return reply.c_str();
}

// The page is going away (closed, reloaded, sent to the background): what the game wrote since
// its last save is saved now, as a native run saves it at exit.
extern "C" EMSCRIPTEN_KEEPALIVE void pyramid_save() {
    if (game) game->prefs.Save();
}

int main(int argc, char** argv) {
    // The page's own word, ahead of the game's command line.
    const bool inspected = argc > 1 && std::string(argv[1]) == "--inspect";
    if (inspected) {
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    auto parsed = ParseCommandLine(argc, argv);
    if (auto* exit = std::get_if<CommandLineExit>(&parsed)) {
        (exit->exitCode == 0 ? std::cout : std::cerr) << exit->message;
        return exit->exitCode;
    }
    const Options& options = std::get<Options>(parsed);
    SetUpLog();
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);

    game = std::make_unique<Game>(options);
    game->prefs.committed = BrowserStorage::Persist;
    vibration = std::make_unique<VibrationHaptics>();
    if (!options.headless) game->world.services.haptics = vibration.get();
    if (options.headless) {
        driverSession = std::make_unique<DriverSession>(*game, true);
        return 0;
    }
    if (inspected) driverSession = std::make_unique<DriverSession>(*game, false);
    // The settings card's button: the page saves what --record has written so far.
    game->world.services.saveSession = [] { EM_ASM({ window.pyramid.saveRecording(); }); };
    WindowOptions window;
    window.renderer = RendererChoiceNamed(game->settings.renderer).value();
    // As many pixels as the canvas shows on this screen (the page works them out).
    window.width = EM_ASM_INT({ return Module.canvasPixels[0]; });
    window.height = EM_ASM_INT({ return Module.canvasPixels[1]; });
    window.record = options.record;
    window.screenshot = options.screenshot;
    if (options.screenshotAtStep) window.screenshotAtStep = *options.screenshotAtStep;
    return RunWindow(*game, window);
}
