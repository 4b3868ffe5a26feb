#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/driver/GameDriver.h"
#include "app/driver/TestDriver.h"
#include "app/host/Game.h"
#include "app/host/HeadlessFrontEnd.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

struct StudioAccountCase {
    const char* name;
    const char* account;
    spdlog::level::level_enum level;
    const char* said;
};

void PrintTo(const StudioAccountCase& c, std::ostream* out) { *out << c.name; }

class StudioPageDriverTest : public testing::TestWithParam<StudioAccountCase> {};

// The studio page button on the start panel, pressed in a headless run: the link of the build's
// account is logged, as there is no desktop to show it; a build without an account has no link.
TEST_P(StudioPageDriverTest, TheStartPanelsStudioButtonOpensTheAccountsLink) {
    const StudioAccountCase& c = GetParam();
    const TempDir dir;
    Options options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = dir.path();
    options.settings.studioAccount = c.account;
    Game game(options);
    HeadlessFrontEnd frontEnd(game.world);
    TestDriver driver(game);
    frontEnd.AddToDriver(driver);
    AddGameToDriver(driver, game);
    ASSERT_EQ((*driver.Handle("until idle"))["ok"], true);  // past the loading scene
    const LogCapture log;

    const TestDriver::Reply pressed = *driver.Handle("press OpenInstagramPage");
    ASSERT_EQ(pressed["ok"], true) << pressed.dump();
    driver.Handle("frames 2");

    EXPECT_EQ(log.Logged(c.level), std::vector<std::string>{c.said});
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, StudioPageDriverTest,
    testing::Values(StudioAccountCase{"Set", "pyramid.studio", spdlog::level::info,
                                      "No desktop to open the link on: "
                                      "instagram://user?username=pyramid.studio"},
                    StudioAccountCase{"None", "", spdlog::level::warn,
                                      "No studio account is set: the studio page has no link to "
                                      "open"}),
    [](const testing::TestParamInfo<StudioAccountCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
