#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "probe/HubView.h"
#include "probe/OfferView.h"
#include "state/PrefKeys.h"
#include "support/LaunchedGame.h"

// The turn that brings "Level" to 7 is followed by an offer; declined after its delay, it waits
// on the side offer button, which brings it back.
TEST(OfferView, AnOfferDeclinedAtLevelSevenComesBackFromTheSideButton) {
    LaunchedGame run(LaunchedGame::InMemory());
    run.game.remoteConfig.Set("use_level_based_gameplay", false);
    // The leaderboard tutorial would cover the start panel after the volley.
    run.game.remoteConfig.Set("show_leaderboard_tutorial", false);
    ASSERT_TRUE(run.StepUntil([&run] { return run.Idle(); }, 5));
    run.game.prefs.SetInt(PrefKeys::level, 6);
    const std::optional<OfferView::SideOffer> none = OfferView().sideOffer();
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->active);
    EXPECT_EQ(none->icon, std::nullopt);

    ASSERT_TRUE(run.finger.Press(HubView::startGame));
    ASSERT_TRUE(run.StepUntil([] { return OfferView().shown(); }, 60));
    EXPECT_FALSE(HubView().PanelShown("startPanel"));
    EXPECT_EQ(run.Pressable(), std::vector<std::string>{"ClaimPopupOffer"});
    const std::optional<OfferView::Offer> offer = OfferView().offer();
    ASSERT_TRUE(offer);
    EXPECT_FALSE(offer->declineShown);
    const std::string suffixes[] = {" Ball", " Income", " Damage"};
    ASSERT_GE(offer->code, 0);
    ASSERT_LT(offer->code, 3);
    EXPECT_EQ(offer->label, fmt::format("+{}{}", offer->amount, suffixes[offer->code]));

    run.Advance(2.5);
    EXPECT_TRUE(OfferView().offer()->declineShown);
    ASSERT_TRUE(run.finger.Press(OfferView::decline));
    EXPECT_FALSE(OfferView().shown());
    const std::optional<OfferView::SideOffer> stored = OfferView().sideOffer();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->active);
    EXPECT_EQ(stored->icon, offer->code);

    ASSERT_TRUE(run.finger.Press(OfferView::showLast));
    EXPECT_TRUE(OfferView().shown());
    EXPECT_EQ(OfferView().offer()->label, offer->label);
}
