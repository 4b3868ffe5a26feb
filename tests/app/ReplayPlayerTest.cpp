#include "app/replay/ReplayPlayer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/host/Game.h"
#include "app/host/HeadlessFrontEnd.h"
#include "app/replay/ReplayFile.h"
#include "support/TempDir.h"

namespace {

// A replay of hours of play is read as the game reaches each input, never held whole: after ten
// steps of a long file, the lines for much later steps have not been read yet.
TEST(ReplayPlayer, ReadsEachInputOnlyAsTheGameNearsItsStep) {
    const TempDir dir;
    Options options;
    options.headless = true;
    options.dataDir = dir.path();
    Game game(options);
    HeadlessFrontEnd frontEnd(game.world);
    std::string text;
    for (int step = 1; step <= 1000; ++step)
        text += "{\"step\":" + std::to_string(step) + ",\"move\":[10.0,10.0]}\n";
    std::istringstream in(text);
    ReplayInputs inputs(in);
    ReplayPlayer player(game, frontEnd, inputs);

    player.PlayTo(10);
    EXPECT_EQ(game.world.time.frameCount(), 10);
    const std::string read = text.substr(0, static_cast<std::size_t>(in.tellg()));
    EXPECT_EQ(read.find("\"step\":12,"), std::string::npos) << "read ahead of the game";
    EXPECT_NE(read.find("\"step\":10,"), std::string::npos);
}

}  // namespace
