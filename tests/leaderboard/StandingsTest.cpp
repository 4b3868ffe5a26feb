#include "leaderboard/Standings.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Who the five entries are for a rank, and where the six lines stand.
struct RankCase {
    const char* name;
    int playerRank;
    std::vector<int> entryRanks;
    std::vector<int> nameSeeds;
    int playerSlot;
    std::vector<int> entrySlots;
    std::optional<int> above;
    int below;
};

void PrintTo(const RankCase& c, std::ostream* out) { *out << c.name; }

class StandingsForRank : public testing::TestWithParam<RankCase> {};

TEST_P(StandingsForRank, NamesTheEntriesAndPlacesTheLines) {
    const RankCase& c = GetParam();
    std::vector<int> ranks, seeds;
    for (int entry = 0; entry < Standings::entryCount; ++entry) {
        ranks.push_back(Standings::EntryRank(c.playerRank, entry));
        seeds.push_back(Standings::NameSeed(c.playerRank, entry));
    }
    EXPECT_EQ(ranks, c.entryRanks);
    EXPECT_EQ(seeds, c.nameSeeds);
    EXPECT_EQ(Standings::PlayerSlot(c.playerRank), c.playerSlot);
    EXPECT_EQ(Standings::EntrySlots(c.playerRank), c.entrySlots);
    EXPECT_EQ(Standings::EntryAbove(c.playerRank), c.above);
    EXPECT_EQ(Standings::EntryBelow(c.playerRank), c.below);
}

// Below the top six the opponent right above keeps the seed of its rank and the one right below
// the seed of the rank above it, so a passed opponent keeps its name.
INSTANTIATE_TEST_SUITE_P(
    Ranks, StandingsForRank,
    testing::Values(
        RankCase{
            "NewPlayer", 100, {1, 2, 3, 99, 101}, {1, 2, 3, 99, 100}, 4, {0, 1, 2, 3, 5}, 3, 4},
        RankCase{"RankSix", 6, {1, 2, 3, 5, 7}, {1, 2, 3, 5, 6}, 4, {0, 1, 2, 3, 5}, 3, 4},
        RankCase{"RankFiveAmongTheTopSix",
                 5,
                 {1, 2, 3, 4, 6},
                 {1, 2, 3, 4, 5},
                 4,
                 {0, 1, 2, 3, 5},
                 3,
                 4},
        RankCase{"RankTwo", 2, {1, 3, 4, 5, 6}, {1, 2, 3, 4, 5}, 1, {0, 2, 3, 4, 5}, 0, 1},
        RankCase{
            "Leader", 1, {2, 3, 4, 5, 6}, {1, 2, 3, 4, 5}, 0, {1, 2, 3, 4, 5}, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StandingsSlots, StandOneHundredAndTwentyApartWithAGapUnderTheTopThree) {
    EXPECT_EQ(Standings::SlotPositions(6),
              (std::vector<float>{100.f, -20.f, -140.f, -300.f, -420.f, -540.f}));
}

struct PushCase {
    const char* name;
    int playerRank;
    std::vector<int> metersAfter;
};

void PrintTo(const PushCase& c, std::ostream* out) { *out << c.name; }

class StandingsPushedDown : public testing::TestWithParam<PushCase> {};

// The passing opponent stands 1 m above the player; the entries around the player are made up
// anew below it, the ones further up kept.
TEST_P(StandingsPushedDown, MovesThePlayerOneRankDownBelowANewOpponent) {
    const PushCase& c = GetParam();
    const Standings::Standing after = Standings::PushedDown(c.playerRank, 20, {90, 80, 70, 60, 50});
    EXPECT_EQ(after.playerRank, c.playerRank + 1);
    EXPECT_EQ(after.meters, c.metersAfter);
}

INSTANTIATE_TEST_SUITE_P(Ranks, StandingsPushedDown,
                         testing::Values(PushCase{"FromTheTop", 1, {21, 19, 17, 15, 12}},
                                         PushCase{"FromSecond", 2, {90, 21, 17, 15, 12}},
                                         PushCase{"FromThird", 3, {90, 80, 21, 18, 12}},
                                         PushCase{"FromFourth", 4, {90, 80, 70, 21, 19}},
                                         PushCase{"FromBelowTheTopSix", 100, {90, 80, 70, 21, 19}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
