/*
 * These tests grant rewarded-advert upgrades through the hub and then check, separately, how a
 * claim finds its row in a reward table. A grant takes two calls in order: ClaimRewarded names the
 * upgrade and GiveReward settles it, told whether the advert was watched to the end. The claim
 * stays in AdController::rewardType between and after them. The lookup tests need no world and
 * compare row addresses, in a small local table or in the game's own.
 */
#include "progress/RewardTable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "services/AdController.h"
#include "support/EconomyFixture.h"

namespace {

struct FreeLevelCase {
    const char* rewardType;
    const char* levelKey;
    const char* freeFlagKey;
    const char* event;
};

// GoogleTest finds this by argument-dependent lookup and prints the reward type in a failure
// instead of raw bytes.
void PrintTo(const FreeLevelCase& c, std::ostream* out) { *out << c.rewardType; }

class RewardGrants : public EconomyFixture, public testing::WithParamInterface<FreeLevelCase> {
protected:
    void SetUp() override {
        LoadBoard();
        BuildAndSettle();
        // The event reports one level less than this, so 4 here gives the 3 expected after a
        // grant.
        prefs->SetInt("Level", 4);
        prefs->SetBool(GetParam().freeFlagKey, false);  // a coin purchase opened the free level
        SetCoins(7);
    }
};

// A watched advert gives the claimed upgrade one level for no coins, uses up its free level and
// reports the level before the one being played.
TEST_P(RewardGrants, AWatchedAdvertGivesTheClaimedFreeLevel) {
    const FreeLevelCase& c = GetParam();
    Hub().ClaimRewarded(c.rewardType);
    Hub().GiveReward(true);

    EXPECT_EQ(prefs->GetInt(c.levelKey), 2);
    // Reading through a reopened store shows that the grant saved the flag and did not just set it
    // in memory.
    EXPECT_TRUE(scratch.Reopen()->GetBool(c.freeFlagKey)) << "saved";
    EXPECT_EQ(Coins(), 7);
    const auto reported = Events(c.event);
    // An assertion, because the next line indexes the first event and must not run on an empty
    // list.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["level"], 3);
    EXPECT_EQ(AdController::rewardType, c.rewardType) << "a grant leaves the claim";
}

TEST_P(RewardGrants, AnAdvertNotWatchedToTheEndGivesNothing) {
    const FreeLevelCase& c = GetParam();
    Hub().ClaimRewarded(c.rewardType);
    Hub().GiveReward(false);

    EXPECT_EQ(prefs->GetInt(c.levelKey), 1);
    // The flag stays false, so the free level is still there for another advert.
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

void Nothing(ButtonHandler&, int) {}

// An exact row, a row that matches anywhere, and an exact row the one before shadows.
constexpr RewardRow rows[] = {
    {RewardRow::Match::Exactly, "Spin_RW", "RW_Spin", -1, &Nothing},
    {RewardRow::Match::Anywhere, "Extra", nullptr, -1, &Nothing},
    {RewardRow::Match::Exactly, "Extra_Ball_RW", "RW_Extra_Ball", -1, &Nothing},
};

TEST(RewardTable, TheFirstRowThatAnswersAClaimDecidesIt) {
    EXPECT_EQ(RewardTable::Find("Spin_RW", rows), &rows[0]);
    // "Extra_Ball_RW" contains "Extra", so the second row answers before its own exact row is
    // reached. Row order is therefore part of a table's meaning.
    EXPECT_EQ(RewardTable::Find("Extra_Ball_RW", rows), &rows[1]);
    EXPECT_EQ(RewardTable::Find("My_Extra", rows), &rows[1]);
    EXPECT_EQ(RewardTable::Find("Spin", rows), nullptr) << "exact means the whole type";
    EXPECT_EQ(RewardTable::Find("", rows), nullptr);
}

TEST(RewardTable, AnswersNoClaimOfATypeItDoesNotKnow) {
    EXPECT_EQ(RewardTable::Find("Open_Row_RW"), nullptr);
    // This differs from a known type only in letter case, so matching is case-sensitive.
    EXPECT_EQ(RewardTable::Find("income_button_rw"), nullptr);
}

}  // namespace
