/*
 * Drives a headless game with a recorder attached and compares the session file it leaves with the
 * expected lines. The test, the front end and the recorder share one Input, so the moves, presses
 * and pauses made around Start and Step reach the recorder as they would in play. The header is
 * parsed as JSON and checked by field, while the inputs are compared as exact text, so key order
 * and number format count too.
 */
#include "app/replay/Recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/host/Game.h"
#include "app/host/HeadlessFrontEnd.h"
#include "platform/input/Input.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What came before the start waits for the header, which holds the store as the game started
// with it; moves with nothing between them in one step are one move, the last; everything else
// is written as it came, with the steps run before it.
TEST(Recorder, WritesTheStartThenEveryInputWithTheStepsRunBeforeIt) {
    const TempDir dir;
    Options options;
    options.headless = true;
    options.seed = 3;
    options.dataDir = dir.path();
    Game game(options);
    HeadlessFrontEnd frontEnd(game.world);
    Input& input = frontEnd.input();
    const auto file = dir.path() / "session.replay";
    {
        // The recorder lives only in this block. The file is read after it is destroyed, and by
        // then the "end" line expected last has been written, though nothing here asks for it.
        std::string error;
        auto recorder = Recorder::Open(file, game, input, error);
        ASSERT_TRUE(recorder) << error;
        input.InjectPointerMove({1, 1});
        input.InjectPointerMove({2, 2});
        game.prefs.SetInt("Level", 3);
        game.Start();
        // Start has already counted as step 1, and Step below makes it 2. (3,3) is kept because a
        // press follows it, (5,5) gives way to (6,6), and (7,7) stays apart from (6,6) because a
        // step lies between them.
        input.InjectPointerMove({3, 3});
        input.InjectPointer(true, {4, 4});
        input.InjectPointerMove({5, 5});
        input.InjectPointerMove({6, 6});
        game.Step();
        input.InjectPointerMove({7, 7});
        recorder->Paused(true);
        recorder->Paused(false);
    }
    const std::vector<std::string> lines = Lines(file);
    ASSERT_FALSE(lines.empty());
    const auto header = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(header["version"], PYRAMID_VERSION);
    EXPECT_EQ(header["seed"], 3);
    EXPECT_EQ(header["screen"], nlohmann::json({540, 960}));
    EXPECT_EQ(header["window"], false) << "headless: the driver answers the adverts";
    EXPECT_EQ(header["prefs"]["Level"], nlohmann::json({{"type", "int"}, {"value", 3}}));
    const std::vector<std::string> inputs(lines.begin() + 1, lines.end());
    EXPECT_EQ(inputs, (std::vector<std::string>{
                          R"({"step":0,"move":[2.0,2.0]})",
                          R"({"step":1,"move":[3.0,3.0]})",
                          R"({"step":1,"down":[4.0,4.0]})",
                          R"({"step":1,"move":[6.0,6.0]})",
                          R"({"step":2,"move":[7.0,7.0]})",
                          R"({"step":2,"pause":true})",
                          R"({"step":2,"pause":false})",
                          R"({"step":2,"end":true})",
                      }));
}

}  // namespace
