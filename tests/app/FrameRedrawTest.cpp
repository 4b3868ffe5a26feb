// A renderer that has drawn the frame before draws again only where something changed, and keeps
// every other pixel of its output. Whatever the game does between frames, its picture must be the
// one a renderer drawing the same moment for the first time gives, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include "app/driver/GameDriver.h"
#include "app/driver/TestDriver.h"
#include "app/host/Game.h"
#include "app/host/HeadlessFrontEnd.h"
#include "platform/render/sdl/RenderSystem.h"
#include "progress/ButtonHandler.h"
#include "progress/SpinPanelController.h"
#include "support/LaunchedGame.h"

namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Play {
public:
    Play() : game(LaunchedGame::InMemory()), frontEnd(game.world), driver(game) {
        AddGameToDriver(driver, game);
    }

    void Send(const std::string& line) {
        const auto reply = driver.Handle(line);
        ASSERT_TRUE(!reply || (*reply)["ok"].get<bool>()) << line << ": " << reply->dump();
    }
    // Every cube open, so that each ball thrown runs down the whole board.
    void OpenEveryCube() {
        std::string zeros, ones;
        for (int i = 0; i < 28; ++i) {
            zeros += i ? ",0" : "0";
            ones += i ? ",1" : "1";
        }
        Send("set-pref CubeCurrentPowersLevelVersion ints " + zeros);
        Send("set-pref CubeStartPowersLevelVersion ints " + ones);
        Send("set-pref CubePowersSaved bool true");
        Send("set-pref BallCountLevel int 8");
    }
    ButtonHandler& hub() { return *ButtonHandler::instance; }

    Game game;

private:
    HeadlessFrontEnd frontEnd;
    TestDriver driver;
};

struct Moment {
    const char* name;
    std::function<void(Play&)> reach;  // from the start panel at rest
    int frames;                        // then drawn frame after frame for so many steps
};

void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

const Moment moments[] = {
    {"TheStartPanelAtRest", [](Play&) {}, 12},
    {"ATurnBegins", [](Play& p) { p.hub().StartGame(); }, 40},
    {"ACascadeInFullSwing",
     [](Play& p) {
         p.hub().StartGame();
         for (int i = 0; i < 150; ++i) p.game.Step();
     },
     30},
    {"TheWheelSpins",
     [](Play& p) {
         p.hub().OpenSpinPanel();
         p.hub().spinPanel->GetComponent<SpinPanelController>()->StartSpin();
     },
     30},
    {"ACardOpensOverTheBoard", [](Play& p) { p.hub().OpenSettings(); }, 30},
};

class FrameRedraw : public testing::TestWithParam<Moment> {};

TEST_P(FrameRedraw, DrawsWhatAFreshRendererDraws) {
    Play play;
    play.OpenEveryCube();
    play.Send("until idle");
    GetParam().reach(play);
    RenderSystem kept(play.game.world, HeadlessFrontEnd::screenSize);
    const auto dir = std::filesystem::path(testing::TempDir());
    const std::string keptFile = std::string("redraw-kept-") + GetParam().name + ".png";
    const std::string freshFile = std::string("redraw-fresh-") + GetParam().name + ".png";
    for (int frame = 0; frame < GetParam().frames; ++frame) {
        play.game.Step();
        kept.Render();
        // Every few frames, and in runs of frames one after the other.
        if (frame % 5 != 4 && frame % 5 != 0) continue;
        ASSERT_TRUE(kept.SaveScreenshot(dir / keptFile));
        RenderSystem fresh(play.game.world, HeadlessFrontEnd::screenSize);
        ASSERT_TRUE(fresh.SaveScreenshot(dir / freshFile));
        ASSERT_TRUE(Bytes(dir / keptFile) == Bytes(dir / freshFile))
            << "the pictures differ at frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, FrameRedraw, testing::ValuesIn(moments),
                         [](const testing::TestParamInfo<Moment>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
