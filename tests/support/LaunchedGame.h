#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/TestDriver.h"
#include "app/host/Game.h"
#include "app/host/HeadlessFrontEnd.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Operation.h"
#include "probe/Finger.h"
#include "probe/HubView.h"
#include "support/FreshProcess.h"

// One launch of the game in this process, as `pyramid --headless --seed 1` runs it on a data
// folder (or in memory): read through the probe's views, touched as a player touches it. The
// steps are the driver's, frame for frame, so a case reads like the script it was.
class LaunchedGame {
public:
    static GameOptions OnDisk(const std::filesystem::path& dataDir) {
        GameOptions options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = dataDir;
        return options;
    }

    static GameOptions InMemory() {
        GameOptions options;
        options.headless = true;
        options.seed = 1;
        options.inMemory = true;
        return options;
    }

    explicit LaunchedGame(const GameOptions& options)
        : game(options), frontEnd(game.world), finger(frontEnd.input(), [this] { game.Step(); }) {}

    // `until`: false when the condition still fails after that many seconds.
    bool StepUntil(const std::function<bool()>& condition, double seconds = 60) {
        game.Start();
        for (int frames = 0; !condition(); ++frames) {
            if (frames >= TestDriver::FramesIn(seconds)) return false;
            game.Step();
        }
        return true;
    }

    // `advance` and `frames`.
    void Advance(double seconds) { Frames(TestDriver::FramesIn(seconds)); }
    void Frames(int frames) {
        game.Start();
        for (int frame = 0; frame < frames; ++frame) game.Step();
    }

    // `press`: false when no pressable button is bound to that operation.
    bool Press(const Operation& operation) { return Press(operation.BoundName()); }
    bool Press(std::string_view boundName) { return frontEnd.input().ClickBound(boundName); }

    // The operations of the buttons a tap would reach now, in the state's order.
    std::vector<std::string> Pressable() const {
        std::vector<std::string> operations;
        for (const auto& [button, centre] :
             EventSystem::PressableButtons(game.world, game.world.screen.metrics()))
            if (!button->boundOperation.empty()) operations.push_back(button->boundOperation);
        return operations;
    }

    // `until idle`: a tap on PLAY would start a turn, with no store dialog over it.
    bool Idle() const { return HubView().Idle(game.review.dialogShown()); }
    // The state's `playButton`.
    bool PlayReachable() const { return HubView().PlayReachable(game.review.dialogShown()); }
    bool InScene(std::string_view name) const {
        return game.world.scenes.activeScene().name == name;
    }

    FreshProcess fresh;  // first, so it is forgotten before the game starts and after it ends
    Game game;
    HeadlessFrontEnd frontEnd;
    Finger finger;
};
