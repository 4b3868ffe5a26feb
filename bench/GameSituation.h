// The game brought, through its test driver, into one of the situations the frame benchmarks
// time: "rest" (the start panel, nothing moving but the idle effects), "cascade" (every cube open
// and a volley in full swing, about 185 balls with BallCountLevel 26) or "wheel" (the bonus wheel
// just set spinning). Headless, in a data folder of its own, laid out for a screen of that size.
#pragma once

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/driver/GameDriver.h"
#include "app/driver/TestDriver.h"
#include "app/host/Game.h"
#include "app/host/HeadlessFrontEnd.h"
#include "platform/files/TemporaryFolder.h"
#include "progress/ButtonHandler.h"
#include "progress/SpinPanelController.h"

class GameSituation {
public:
    GameSituation(const std::string& situation, glm::ivec2 screen, int ballCountLevel = 26)
        : data("game-situation"),
          game(OptionsIn(data)),
          frontEnd(game.world, screen),
          driver(game) {
        AddGameToDriver(driver, game);
        if (situation == "cascade") {
            // Every cube open: each ball thrown runs down the whole board.
            Send("set-pref CubeCurrentPowersLevelVersion ints " + Repeated(0, 28));
            Send("set-pref CubeStartPowersLevelVersion ints " + Repeated(1, 28));
            Send("set-pref CubePowersSaved bool true");
            Send("set-pref BallCountLevel int " + std::to_string(ballCountLevel));
        }
        Send("until idle");
        Send("advance 1");
        ButtonHandler& hub = *ButtonHandler::instance;
        if (situation == "cascade") {
            hub.StartGame();
            // Into the volley's full swing before timing it.
            for (int i = 0; i < 60 * 6; ++i) game.Step();
        } else if (situation == "wheel") {
            hub.OpenSpinPanel();
            hub.spinPanel->GetComponent<SpinPanelController>()->StartSpin();
        }
    }

    Game& operator*() { return game; }
    Game* operator->() { return &game; }

private:
    static Options OptionsIn(const TemporaryFolder& data) {
        Options options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = data.path();
        return options;
    }

    void Send(const std::string& line) {
        const auto reply = driver.Handle(line);
        if (reply && !(*reply)["ok"].get<bool>()) {
            std::cerr << "GameSituation: " << line << ": " << reply->dump() << "\n";
            std::exit(1);
        }
    }

    static std::string Repeated(int value, int count) {
        std::string list;
        for (int i = 0; i < count; ++i) list += (i ? "," : "") + std::to_string(value);
        return list;
    }

    TemporaryFolder data;
    Game game;
    HeadlessFrontEnd frontEnd;
    TestDriver driver;
};
