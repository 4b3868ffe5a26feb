#include "leaderboard/SeededRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "leaderboard/LeaderboardController.h"

namespace {

struct DrawCase {
    const char* name;
    std::uint64_t seed;
    int min;
    int max;
    int draw;
};

void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

class SeededRandomDraw : public testing::TestWithParam<DrawCase> {};

// Pinned draws: a change of the generator, of its seeding or of the reduction to the range would
// rename every opponent on the leaderboard.
TEST_P(SeededRandomDraw, GivesTheSameNumberForTheSameSeed) {
    const DrawCase& c = GetParam();
    EXPECT_EQ(SeededRandom::Range(c.seed, c.min, c.max), c.draw);
    EXPECT_EQ(SeededRandom::Range(c.seed, c.min, c.max), c.draw);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, SeededRandomDraw,
    testing::Values(DrawCase{"RankOneDrawsHunter", 1, 0, 25, 24}, DrawCase{"RankTwo", 2, 0, 25, 11},
                    DrawCase{"RankThree", 3, 0, 25, 23}, DrawCase{"RankNinetyNine", 99, 0, 25, 22},
                    DrawCase{"RankHundred", 100, 0, 25, 17}, DrawCase{"SeedZero", 0, 0, 25, 22},
                    DrawCase{"LargestSeed", std::numeric_limits<std::uint64_t>::max(), 0, 25, 3},
                    DrawCase{"RangeAroundZero", 7, -5, 5, 2},
                    DrawCase{"RangeAwayFromZero", 7, 10, 20, 17},
                    DrawCase{"WholeIntRange", 1, std::numeric_limits<int>::min(),
                             std::numeric_limits<int>::max(), -734712449},
                    DrawCase{"EmptyRangeGivesItsMin", 4, 5, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The tutorial presents the opponent at rank 1 as "Hunter".
TEST(SeededRandomNames, TheLeaderIsHunter) {
    EXPECT_STREQ(LeaderboardController::names[SeededRandom::Range(1, 0, 25)], "Hunter");
}

}  // namespace
