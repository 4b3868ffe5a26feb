#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/driver/GameDriver.h"
#include "app/driver/TestDriver.h"
#include "probe/OfferView.h"
#include "probe/WheelView.h"
#include "support/LaunchedGame.h"

namespace {

// The driver on a game of this process: its `state` read beside the views it is made of. What
// the offers and the wheel do is read in-process through those views; here, that the state says
// the same, field for field, once an offer or a wheel is really on show.
class RewardDriver : public testing::Test {
protected:
    RewardDriver() : run(LaunchedGame::InMemory()), driver(run.game) {
        run.frontEnd.AddToDriver(driver);
        AddGameToDriver(driver, run.game);
        for (const char* line : {"remote use_level_based_gameplay false",
                                 "remote show_leaderboard_tutorial false"})
            EXPECT_EQ(Line(line)["ok"], true) << line;
    }

    TestDriver::Reply Line(const char* line) { return *driver.Handle(line); }

    LaunchedGame run;
    TestDriver driver;
};

void ExpectOffer(const TestDriver::Reply& state) {
    const std::optional<OfferView::Offer> offer = OfferView().offer();
    ASSERT_TRUE(offer);
    EXPECT_EQ(state["popup"], (TestDriver::Reply{{"code", offer->code},
                                                 {"amount", offer->amount},
                                                 {"label", offer->label},
                                                 {"noThanksShown", offer->declineShown}}));
    const std::optional<OfferView::SideOffer> side = OfferView().sideOffer();
    ASSERT_TRUE(side);
    EXPECT_EQ(state["sideOffer"]["active"], side->active);
    if (side->icon)
        EXPECT_EQ(state["sideOffer"]["icon"], *side->icon);
    else
        EXPECT_TRUE(state["sideOffer"]["icon"].is_null());
}

}  // namespace

TEST_F(RewardDriver, TheStateShowsTheOfferAndTheSideOfferAsTheirViewsDo) {
    for (const char* line : {"until idle within 5", "set-pref Level int 6", "press StartGame",
                             "until panel popupPanel within 60"})
        ASSERT_EQ(Line(line)["ok"], true) << line;
    ExpectOffer(Line("state"));
    for (const char* line : {"advance 2.5", "press RejectPopupDeal"})
        ASSERT_EQ(Line(line)["ok"], true) << line;
    const TestDriver::Reply declined = Line("state");
    ExpectOffer(declined);
    EXPECT_EQ(declined["sideOffer"]["active"], true) << "the declined offer is stored";
}

// Two turns bring a gift box; the wheel it opens is read mid-spin, its angle to a hundredth.
TEST_F(RewardDriver, TheStateShowsTheWheelAsItsViewDoes) {
    for (const char* line : {"until idle within 5", "press StartGame", "until idle within 60",
                             "press StartGame", "until idle within 60", "tap cube 2 1",
                             "press ClaimSpinRewarded", "ad finished", "advance 1"})
        ASSERT_EQ(Line(line)["ok"], true) << line;
    const TestDriver::Reply state = Line("state");
    const std::optional<WheelView::Wheel> wheel = WheelView().wheel();
    ASSERT_TRUE(wheel);
    ASSERT_TRUE(wheel->spinning);
    EXPECT_EQ(state["spin"]["angle"], std::round(wheel->angle * 100.0) / 100.0);
    ASSERT_TRUE(wheel->zone);
    EXPECT_EQ(state["spin"]["zone"], *wheel->zone);
    EXPECT_EQ(state["spin"]["spinning"], true);
    EXPECT_EQ(state["spin"]["result"], wheel->result);
}
