#include "app/HeadlessRun.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <iostream>

#include "app/Autoplay.h"
#include "app/Game.h"
#include "app/GameDriver.h"
#include "app/HeadlessFrontEnd.h"
#include "app/TestDriver.h"

namespace {

int RunScript(Game& game, HeadlessFrontEnd& frontEnd, const std::filesystem::path& script) {
    TestDriver driver(game);
    frontEnd.AddToDriver(driver);
    AddGameToDriver(driver);
    if (script == "-") return driver.Run(std::cin, std::cout);
    std::ifstream file(script);
    if (!file) {
        std::cerr << "pyramid: cannot read script " << script.string() << "\n";
        return 2;
    }
    return driver.Run(file, std::cout);
}

}  // namespace

int RunHeadless(Game& game, const Options& options) {
    HeadlessFrontEnd frontEnd(game.world);
    if (options.script) return RunScript(game, frontEnd, *options.script);
    if (options.autoplayTurns) {
        game.world.framesDrawn = false;  // an autoplay run never takes a picture
        return Autoplay(game, frontEnd.input()).Run(*options.autoplayTurns, std::cout);
    }
    game.Start();
    for (int i = 0; i < TestDriver::FramesIn(options.screenshotAfter); ++i) game.Step();
    const FileWriteResult written = frontEnd.SaveScreenshot(*options.screenshot);
    if (written) return 0;
    std::cerr << "pyramid: could not write the screenshot " << options.screenshot->string() << ": "
              << written.error << "\n";
    return 1;
}
