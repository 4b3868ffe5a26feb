/*
 * These tests pin how many balls enter each cube of the triangular board, from a plain open board
 * through gift boxes, breakable cubes and counts too large for an int. A test starts from an open
 * board, changes a few cubes and compares the table, or one entry of it, with values worked out by
 * hand. Inside the triangle a cube receives the sum of the two above it, and changes to one cube
 * therefore spread downwards through the later rows.
 */
#include "board/BallFlow.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "state/BoardGeometry.h"

using Counts = BallFlow::Counts;

// The 7 rows of the board, every cube open, so that no damage correction touches the counts.
static BallFlow::Board OpenBoard() {
    BallFlow::Board board;
    // Row r gets r + 1 cubes, so that a column index runs from 0 to the row index.
    for (int row = 0; row < BoardGeometry::rowCount; ++row)
        board.rows.emplace_back(row + 1, BallFlow::Cube{CubeStatus::Unlocked, 0, {}});
    return board;
}

// Opened at its place and, being the last one opened, the one the board reports.
static void OpenGift(BallFlow::Board& board, int row, int col, int multiplier) {
    // The multiplier sits in two places, on the cube and in the board's opened gift box, and both
    // are set here to agree. A second call replaces the reported gift box but leaves the earlier
    // cube's multiplier in place.
    board.rows[row][col].giftMultiplier = multiplier;
    board.openedGiftbox = BallFlow::Gift{row, col, multiplier};
}

struct FlowCase {
    const char* name;
    std::vector<BallFlow::Gift> gifts;
    Counts counts;
};

static void PrintTo(const FlowCase& c, std::ostream* out) { *out << c.name; }

class BallFlowByGifts : public ::testing::TestWithParam<FlowCase> {};

TEST_P(BallFlowByGifts, CountsFollowPascalAndTheOpenedGiftBox) {
    BallFlow::Board board = OpenBoard();
    for (const BallFlow::Gift& gift : GetParam().gifts)
        OpenGift(board, gift.row, gift.col, gift.multiplier);
    EXPECT_EQ(BallFlow::FindEnterBallCounts(board), GetParam().counts);
}

// InteriorX2: the cube at row 3, column 1 would get 3 and gets 3 · 2 = 6, so the two below it
// become 1 + 6 = 7 and 6 + 3 = 9. The edges stay 1. LeftEdgeX3: row 3 has 3 at both ends, and its
// second cube is 3 + 2 = 5.
INSTANTIATE_TEST_SUITE_P(
    Gifts, BallFlowByGifts,
    ::testing::Values(FlowCase{"NoGiftBox",
                               {},
                               {{1},
                                {1, 1},
                                {1, 2, 1},
                                {1, 3, 3, 1},
                                {1, 4, 6, 4, 1},
                                {1, 5, 10, 10, 5, 1},
                                {1, 6, 15, 20, 15, 6, 1}}},
                      FlowCase{"InteriorX2",
                               {{3, 1, 2}},
                               {{1},
                                {1, 1},
                                {1, 2, 1},
                                {1, 6, 3, 1},
                                {1, 7, 9, 4, 1},
                                {1, 8, 16, 13, 5, 1},
                                {1, 9, 24, 29, 18, 6, 1}}},
                      // Every edge cube below an edge gift box takes its multiplier, on both sides;
                      // the edge cube in its own row does not.
                      FlowCase{"LeftEdgeX3",
                               {{2, 0, 3}},
                               {{1},
                                {1, 1},
                                {3, 2, 1},
                                {3, 5, 3, 3},
                                {3, 8, 8, 6, 3},
                                {3, 11, 16, 14, 9, 3},
                                {3, 14, 27, 30, 23, 12, 3}}},
                      FlowCase{"ApexX2",
                               {{0, 0, 2}},
                               {{2},
                                {2, 2},
                                {2, 4, 2},
                                {2, 6, 6, 2},
                                {2, 8, 12, 8, 2},
                                {2, 10, 20, 20, 10, 2},
                                {2, 12, 30, 40, 30, 12, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected number is the count reported for the damaged cube itself, after any correction for
// the balls spent on breaking it.
struct DamageCase {
    int power;
    long long ballDamage;
    CubeStatus status;
    int expected;
};

// The cube at row 4, column 2 receives E = 6 balls.
TEST(BallFlow, DamageableCubesThatBreakPassOnWhatIsLeftOver) {
    using S = CubeStatus;
    // Six balls of damage 3 deal 18. Power 10 leaves 8, and 8 / 3 rounds down to 2; power 17
    // leaves 1, which would round down to 0 and is held at 1. Locked and open cubes skip the
    // correction whatever their power.
    const DamageCase cases[] = {
        {20, 3, S::CanBeDamaged, 6},  // 18 < 20: it does not break
        {18, 3, S::CanBeDamaged, 6},  // breaks with the last ball
        {10, 3, S::CanBeDamaged, 2},  // (18 − 10) / 3
        {17, 3, S::CanBeDamaged, 1},  // at least 1
        {10, 0, S::CanBeDamaged, 6},  // no damage, no break
        {-5, 0, S::CanBeDamaged, 6},  // a broken save must not divide by zero
        {10, 3, S::Locked, 6},       {0, 3, S::Unlocked, 6},
    };
    for (const auto& c : cases) {
        // A fresh board per case keeps one row's cube and damage from reaching the next.
        BallFlow::Board board = OpenBoard();
        board.rows[4][2] = {c.status, c.power, {}};
        board.ballDamage = c.ballDamage;

        EXPECT_EQ(BallFlow::FindEnterBallCounts(board)[4][2], c.expected)
            << "power " << c.power << ", damage " << c.ballDamage;
    }
}

// The edge below the gift box also takes 2,000,000,000, so row 3, column 1 would be 2,000,000,000
// + 2,000,000,001, past the int range. It must stop at the top instead of wrapping to a negative
// number, and sums of such capped counts further down must stay there too.
TEST(BallFlow, CountsPastTheIntRangeHoldAtItsEnd) {
    BallFlow::Board board = OpenBoard();
    OpenGift(board, 1, 0, 2'000'000'000);
    const Counts counts = BallFlow::FindEnterBallCounts(board);
    EXPECT_EQ(counts[1][0], 2'000'000'000);
    EXPECT_EQ(counts[2][1], 2'000'000'001);
    EXPECT_EQ(counts[3][1], INT_MAX);
    EXPECT_EQ(counts[6][3], INT_MAX);
}

struct PlaceCase {
    int row;
    int col;
    int expected;
};

// Inside the triangle the answer is the binomial coefficient, for example 5 over 2 = 10. A column
// past its row, a negative index or row 7 gives 1 and not 0.
TEST(BallFlow, NormalBallCountIsPascalsTriangleAndOneOutsideIt) {
    const PlaceCase cases[] = {
        {0, 0, 1}, {5, 2, 10}, {6, 3, 20}, {6, 6, 1}, {2, 5, 1}, {7, 0, 1}, {-1, 0, 1}, {3, -1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BallFlow::CalculateEnterBallCountNormal(c.row, c.col), c.expected)
            << "(" << c.row << ", " << c.col << ")";
}
