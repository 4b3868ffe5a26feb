#include "progress/LeaderboardNudge.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/ScratchStore.h"

namespace {

struct NudgeCase {
    const char* name;
    int rank;
    int height;
    std::vector<int> meters;
    std::vector<int> metersAfter;
};

void PrintTo(const NudgeCase& c, std::ostream* out) { *out << c.name; }

class LeaderboardNudgeTest : public testing::TestWithParam<NudgeCase> {
protected:
    ScratchStore store;
};

// Only a player below the five shown rewrites the saved heights: a new opponent one metre above
// takes entry 3 and the passed one drops to entry 4. Equal heights pass no one.
TEST_P(LeaderboardNudgeTest, RewritesTheHeightsOnlyWhenAPlayerBelowTheFivePasses) {
    const NudgeCase& c = GetParam();
    store->SetInt("PlayerRank", c.rank);
    store->SetIntArray("OpponentsMeters", c.meters);

    LeaderboardNudge(*store).PassOpponents(c.height);

    EXPECT_EQ(store->GetIntArray("OpponentsMeters"), c.metersAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Ranks, LeaderboardNudgeTest,
    testing::Values(
        NudgeCase{"FirstPlace", 1, 900, {50, 40, 30, 20, 10}, {50, 40, 30, 20, 10}},
        NudgeCase{
            "ShownRankLevelWithTheOneAbove", 3, 40, {50, 40, 30, 20, 10}, {50, 40, 30, 20, 10}},
        NudgeCase{"BelowTheFivePassing", 7, 10, {50, 40, 30, 9, 8}, {50, 40, 30, 11, 9}},
        NudgeCase{"BelowTheFiveLevel", 7, 9, {50, 40, 30, 9, 8}, {50, 40, 30, 9, 8}},
        NudgeCase{"TooFewHeightsSaved", 7, 10, {50, 40}, {50, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
