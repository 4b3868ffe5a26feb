/*
 * Chooses and runs one kind of windowless session and turns its outcome into the process's exit
 * code. RunHeadless makes the front end, opens the recorder if asked, and hands both to
 * RunRecordable, which picks script, autoplay or timed screenshot. RunDriverScript enters at the
 * script step without a recorder. The recorder gets the last word on the exit code.
 */
#include "app/HeadlessRun.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <iostream>
#include <memory>

#include "app/bot/Autoplay.h"
#include "app/driver/GameDriver.h"
#include "app/driver/TestDriver.h"
#include "app/host/Game.h"
#include "app/host/HeadlessFrontEnd.h"
#include "app/replay/Recorder.h"

namespace {

int RunScript(Game& game, HeadlessFrontEnd& frontEnd, const std::filesystem::path& script,
              Recorder* recorder) {
    TestDriver driver(game);
    frontEnd.AddToDriver(driver);
    AddGameToDriver(driver, game);
    // With no recorder both hooks stay unset. The lambdas keep the raw pointer, so the recorder
    // must live until driver.Run returns.
    if (recorder) {
        driver.preferenceWritten = [recorder](const std::string& key) {
            recorder->PreferenceWritten(key);
        };
        driver.advertAnswered = [recorder](std::string_view answer) {
            recorder->AdvertAnswered(answer);
        };
    }
    // Only the exact path "-" means standard input; a file of that name can be given as "./-".
    if (script == "-") return driver.Run(std::cin, std::cout);
    std::ifstream file(script);
    if (!file) {
        std::cerr << "pyramid: cannot read script " << script.string() << "\n";
        return 2;
    }
    return driver.Run(file, std::cout);
}

// Needs options.screenshot to be set, as it is dereferenced unchecked. If screenshotAfter comes to
// 0 frames, the picture is taken right after Start.
int RunTimedScreenshot(Game& game, HeadlessFrontEnd& frontEnd, const Options& options) {
    game.Start();
    for (int i = 0; i < TestDriver::FramesIn(options.screenshotAfter); ++i) game.Step();
    const FileWriteResult written = frontEnd.SaveScreenshot(*options.screenshot);
    if (written) return 0;
    std::cerr << "pyramid: could not write the screenshot " << options.screenshot->string() << ": "
              << written.error << "\n";
    return 1;
}

int RunRecordable(Game& game, HeadlessFrontEnd& frontEnd, const Options& options,
                  Recorder* recorder) {
    // A script wins over autoplay, and autoplay over the timed screenshot, when more than one is
    // set.
    if (options.script) return RunScript(game, frontEnd, *options.script, recorder);
    if (options.autoplayTurns) {
        game.world.framesDrawn = false;  // an autoplay run never takes a picture
        Autoplay::AdvertAnswered answered;
        if (recorder)
            answered = [recorder](std::string_view answer) { recorder->AdvertAnswered(answer); };
        return Autoplay(game, frontEnd.input(), options.autoplayStyle.value_or(AutoplayStyle{}),
                        answered)
            .Run(*options.autoplayTurns, std::cout);
    }
    return RunTimedScreenshot(game, frontEnd, options);
}

}  // namespace

int RunDriverScript(Game& game, HeadlessFrontEnd& frontEnd, const std::filesystem::path& script) {
    return RunScript(game, frontEnd, script, nullptr);
}

int RunHeadless(Game& game, const Options& options) {
    HeadlessFrontEnd frontEnd(game.world);
    std::unique_ptr<Recorder> recorder;
    if (options.record) {
        std::string error;
        // Opened before the session begins, so a replay file that cannot be written ends the run
        // with code 1 before the game takes a step.
        recorder = Recorder::Open(*options.record, game, frontEnd.input(), error);
        if (!recorder) {
            std::cerr << "pyramid: cannot write the replay " << options.record->string() << ": "
                      << error << "\n";
            return 1;
        }
    }
    const int code = RunRecordable(game, frontEnd, options, recorder.get());
    // Finish receives the session's code and returns the one to exit with, so a recorded run may
    // end with a different code than the session gave.
    return recorder ? recorder->Finish(code) : code;
}
