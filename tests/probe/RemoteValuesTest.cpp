#include "probe/RemoteValues.h"

#include <gtest/gtest.h>

#include "support/LaunchedGame.h"

namespace {

// What a tool shows as the values of a configuration is what a player under it plays with: the
// given values over the built-in ones, whichever the game reads first.
TEST(RemoteValues, TheValuesInForceUnderAFileAreTheOnesItsGamePlaysWith) {
    const nlohmann::json values = {{"interstitial_wait_time", 7}, {"use_meter", false}};
    const nlohmann::json shown = RemoteValues::InForceUnder(values);
    EXPECT_EQ(shown["interstitial_wait_time"], 7);
    EXPECT_EQ(shown["use_meter"], false);

    GameOptions options = LaunchedGame::InMemory();
    options.remoteValues = values;
    LaunchedGame launch(options);
    launch.Frames(1);
    EXPECT_EQ(RemoteValues::InForce(), shown);
}

}  // namespace
