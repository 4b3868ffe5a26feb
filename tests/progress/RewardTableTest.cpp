/*
 * Checks what a finished advert gives once the hub is told how it ended, and how a claimed type
 * finds its table row. The fixture-based tests settle a board, put the claim into AdController's
 * static fields, directly or through ClaimRewarded, call GiveReward, and then read the
 * preferences, the analytics events or the panels. The claim has to come before GiveReward,
 * because the claimed type decides the grant. The RewardTable tests need no world: they call Find
 * and look at the row pointer it returns.
 */
#include "progress/hub/RewardTable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "progress/OfferTable.h"
#include "services/AdController.h"
#include "support/EconomyFixture.h"

namespace {

// One upgrade with the strings that must belong together: the type claimed, the preference holding
// its level, the flag that is true once its free level is used up, and the event its grant
// reports.
struct FreeLevelCase {
    const char* rewardType;
    const char* levelKey;
    const char* freeFlagKey;
    const char* event;
};

void PrintTo(const FreeLevelCase& c, std::ostream* out) { *out << c.rewardType; }

class RewardGrants : public EconomyFixture, public testing::WithParamInterface<FreeLevelCase> {
protected:
    void SetUp() override {
        LoadBoard();
        BuildAndSettle();
        // At level 4 the expected event level is 3, so reporting the current level by mistake
        // would fail.
        prefs->SetInt("Level", 4);
        prefs->SetBool(GetParam().freeFlagKey, false);  // a coin purchase opened the free level
        // A balance other than zero shows a charge as well as a gift of coins.
        SetCoins(7);
    }
};

// A watched advert gives the claimed upgrade one level for no coins, uses up its free level and
// reports the level before the one being played.
TEST_P(RewardGrants, AWatchedAdvertGivesTheClaimedFreeLevel) {
    const FreeLevelCase& c = GetParam();
    Hub().ClaimRewarded(c.rewardType);
    Hub().GiveReward(true);

    // The level starts at 1, as the unwatched case below confirms, so 2 means exactly one level
    // was given.
    EXPECT_EQ(prefs->GetInt(c.levelKey), 2);
    // Reopen reads the stored preferences afresh, so a flag set only in memory would not pass
    // here.
    EXPECT_TRUE(scratch.Reopen()->GetBool(c.freeFlagKey)) << "saved";
    EXPECT_EQ(Coins(), 7);
    const auto reported = Events(c.event);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["level"], 3);
    EXPECT_EQ(AdController::rewardType, c.rewardType) << "a grant leaves the claim";
}

TEST_P(RewardGrants, AnAdvertNotWatchedToTheEndGivesNothing) {
    const FreeLevelCase& c = GetParam();
    Hub().ClaimRewarded(c.rewardType);
    Hub().GiveReward(false);

    EXPECT_EQ(prefs->GetInt(c.levelKey), 1);
    // The flag stays false, so the free level can still be claimed with another advert.
    EXPECT_FALSE(prefs->GetBool(c.freeFlagKey));
    EXPECT_TRUE(Events(c.event).empty());
}

INSTANTIATE_TEST_SUITE_P(
    FreeLevels, RewardGrants,
    testing::Values(FreeLevelCase{"Income_Button_RW", "IncomeLevel", "IncomeRWUpgrade",
                                  "RW_Income_Button_Increment"},
                    FreeLevelCase{"Ball_Count_Button_RW", "BallCountLevel", "BallCountRWUpgrade",
                                  "RW_Ball_Count_Increment"},
                    FreeLevelCase{"Ball_Damage_Button_RW", "BallDamageLevel", "BallDamageRWUpgrade",
                                  "RW_Ball_Damage_Increment"}),
    [](const auto& info) { return std::string(info.param.rewardType); });

// Every reward the hub grants, with the one event a watched advert reports for it.
struct RewardCase {
    const char* rewardType;
    // Goes into AdController::rewardAmount; in the list below only the three "Extra_" offers have
    // an amount other than zero.
    int rewardAmount;
    const char* event;
    int reportedLevel;  // with "Level" at 4
};

void PrintTo(const RewardCase& c, std::ostream* out) { *out << c.rewardType; }

class EveryReward : public EconomyFixture, public testing::WithParamInterface<RewardCase> {
protected:
    // All three free flags are cleared so that each upgrade in the list still has a free level to
    // give. The type and amount are then written directly, without ClaimRewarded.
    void SetUp() override {
        LoadBoard();
        BuildAndSettle();
        prefs->SetInt("Level", 4);
        prefs->SetBool("IncomeRWUpgrade", false);
        prefs->SetBool("BallCountRWUpgrade", false);
        prefs->SetBool("BallDamageRWUpgrade", false);
        prefs->Save();
        AdController::rewardType = GetParam().rewardType;
        AdController::rewardAmount = GetParam().rewardAmount;
    }
    // Every event but the level starts and ends the scene itself reports.
    std::vector<nlohmann::json> RewardEvents() {
        std::vector<nlohmann::json> found;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "RW_Spin" is kept, while "Ball_Count_Incremented" is dropped.
        for (const auto& event : analytics.Events())
            if (std::string(event["name"]).rfind("RW_", 0) == 0) found.push_back(event);
        return found;
    }
};

// "RW_Cubes_Opened" carries the level being played, every other reward event the one before.
TEST_P(EveryReward, AWatchedAdvertReportsItsEventWithItsLevel) {
    const RewardCase& c = GetParam();
    Hub().GiveReward(true);

    const auto reported = RewardEvents();
    // Counts across all "RW_" events, so a grant that also reported another reward's event would
    // fail.
    ASSERT_EQ(reported.size(), 1u) << analytics.Events();
    EXPECT_EQ(reported[0]["name"], c.event);
    EXPECT_EQ(reported[0]["level"], c.reportedLevel);
}

TEST_P(EveryReward, AnAdvertNotWatchedToTheEndGivesNothing) {
    // A snapshot of the whole store catches a change to any key, including ones this test does not
    // name.
    const nlohmann::json before = prefs->ToJson();
    const bool startPanel = Hub().startPanel->activeSelf();
    Hub().GiveReward(false);
    // One frame passes before the checks, so that a change made on the next frame is caught too.
    Step();

    EXPECT_EQ(prefs->ToJson(), before);
    EXPECT_TRUE(RewardEvents().empty());
    EXPECT_EQ(Hub().startPanel->activeSelf(), startPanel);
    EXPECT_FALSE(Hub().spinPanel->activeSelf()) << "no spin";
}

// With "Level" at 4, seven rows expect 3 and "Open_Row_RW" alone expects 4. Test names come from
// the reward type, so each type may appear only once and may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rewards, EveryReward,
    testing::Values(RewardCase{"Income_Button_RW", 0, "RW_Income_Button_Increment", 3},
                    RewardCase{"Ball_Count_Button_RW", 0, "RW_Ball_Count_Increment", 3},
                    RewardCase{"Ball_Damage_Button_RW", 0, "RW_Ball_Damage_Increment", 3},
                    RewardCase{"Extra_Ball_RW", 2, "RW_Extra_Ball", 3},
                    RewardCase{"Extra_Income_RW", 1, "RW_Extra_Income", 3},
                    RewardCase{"Extra_Damage_RW", 2, "RW_Extra_Damage", 3},
                    RewardCase{"Spin_RW", 0, "RW_Spin", 3},
                    RewardCase{"Open_Row_RW", 0, "RW_Cubes_Opened", 4}),
    [](const auto& info) { return std::string(info.param.rewardType); });

// Starts from a settled board with no claim set; each test opens the popup and writes its own
// claim.
class ExtraReward : public EconomyFixture {
protected:
    void SetUp() override {
        LoadBoard();
        BuildAndSettle();
    }
};

// The offer's bonus lands in its key, unsaved, and the popup gives way to the start panel.
TEST_F(ExtraReward, AWatchedAdvertSetsTheBonusAndClosesThePopup) {
    // The popup is brought up first, since finding it closed at the end would otherwise prove
    // nothing.
    Hub().GenerateNewPopupOffer();
    AdController::rewardType = "Extra_Damage_RW";
    AdController::rewardAmount = 2;
    Hub().GiveReward(true);

    EXPECT_EQ(prefs->GetInt("ExtraDamage"), 2);
    EXPECT_EQ(scratch.Reopen()->GetInt("ExtraDamage"), 0) << "not saved";
    EXPECT_TRUE(Hub().startPanel->activeSelf());
    EXPECT_FALSE(Hub().popupPanel->activeSelf());
}

// A type that holds "Extra" but is no offer's reaches the offers' row, which grants no bonus and
// still closes the popup.
TEST_F(ExtraReward, AnUnknownExtraTypeGrantsNoBonusButClosesThePopup) {
    Hub().GenerateNewPopupOffer();
    AdController::rewardType = "Daily_Extra_Gems";
    AdController::rewardAmount = 2;
    Hub().GiveReward(true);

    // The three bonus keys must all still read 0, so the amount of 2 has not landed in another
    // offer's key.
    for (const char* key : {"ExtraBall", "ExtraIncome", "ExtraDamage"})
        EXPECT_EQ(prefs->GetInt(key), 0) << key;
    EXPECT_FALSE(Hub().popupPanel->activeSelf());
}

// Fills the grant column of the rows below; the lookups compare row addresses and do not run a
// grant.
void Nothing(const HubGrants&, int) {}

// An exact row, a row that matches anywhere, and an exact row the one before shadows.
constexpr RewardRow rows[] = {
    {RewardRow::Match::Exactly, "Spin_RW", "RW_Spin", -1, &Nothing},
    {RewardRow::Match::Anywhere, "Extra", nullptr, -1, &Nothing},
    {RewardRow::Match::Exactly, "Extra_Ball_RW", "RW_Extra_Ball", -1, &Nothing},
};

// Rows are tried in order. "Extra_Ball_RW" equals the third row's type, but the second row already
// matches its "Extra", so the result is &rows[1]. Putting a broad row before an exact one
// therefore hides the exact one.
TEST(RewardTable, TheFirstRowThatAnswersAClaimDecidesIt) {
    EXPECT_EQ(RewardTable::Find("Spin_RW", rows), &rows[0]);
    EXPECT_EQ(RewardTable::Find("Extra_Ball_RW", rows), &rows[1]);
    EXPECT_EQ(RewardTable::Find("My_Extra", rows), &rows[1]);
    EXPECT_EQ(RewardTable::Find("Spin", rows), nullptr) << "exact means the whole type";
    EXPECT_EQ(RewardTable::Find("", rows), nullptr);
}

// Without a second argument Find searches the game's own table. Comparing pointers requires each
// offer to land on the very row that "Extra" finds, so an exact row for an offer placed ahead of
// it, or an offer type lacking "Extra", would fail.
TEST(RewardTable, EveryOfferIsAnsweredByTheRowThatMatchesExtraAnywhere) {
    const RewardRow* extra = RewardTable::Find("Extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->match, RewardRow::Match::Anywhere);
    for (const OfferKind& kind : offerTable)
        EXPECT_EQ(RewardTable::Find(kind.rewardType), extra) << kind.rewardType;
}

// "Open_Row" is the start of the granted "Open_Row_RW" and must not match it; the two lower-case
// types show that case counts for exact rows and for the "Extra" row alike.
TEST(RewardTable, AnswersNoClaimOfATypeItDoesNotKnow) {
    EXPECT_EQ(RewardTable::Find("Open_Row"), nullptr);
    EXPECT_EQ(RewardTable::Find("income_button_rw"), nullptr);
    EXPECT_EQ(RewardTable::Find("extra_ball_rw"), nullptr) << "\"Extra\" is matched as written";
    EXPECT_EQ(RewardTable::Find(""), nullptr);
}

}  // namespace
