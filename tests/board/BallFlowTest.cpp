#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/PyramidFixture.h"

class BallFlow : public PyramidFixture {
protected:
    BallFlow() {
        // Open cubes everywhere, so that no damage correction touches the counts.
        for (int row = 0; row < PyramidController::PyramidMaxRowCount; ++row)
            for (int col = 0; col <= row; ++col) Cube(row, col).currentStatus = Status::Unlocked;
    }
};

struct Gift {
    int row;
    int col;
    std::string text;
};

struct FlowCase {
    const char* name;
    std::vector<Gift> gifts;
    std::vector<std::vector<int>> counts;
};

static void PrintTo(const FlowCase& c, std::ostream* out) { *out << c.name; }

class BallFlowByGifts : public BallFlow, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(BallFlowByGifts, CountsFollowPascalAndTheOpenedGiftBox) {
    for (const Gift& gift : GetParam().gifts) OpenGift(gift.row, gift.col, gift.text);
    pyramid->FindEnterBallCounts();
    EXPECT_EQ(BallCounts(), GetParam().counts);
    pyramid->FindEnterBallCounts();  // a recomputation starts afresh
    EXPECT_EQ(BallCounts(), GetParam().counts);
}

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
                               {{3, 1, "X2"}},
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
                               {{2, 0, "X3"}},
                               {{1},
                                {1, 1},
                                {3, 2, 1},
                                {3, 5, 3, 3},
                                {3, 8, 8, 6, 3},
                                {3, 11, 16, 14, 9, 3},
                                {3, 14, 27, 30, 23, 12, 3}}},
                      FlowCase{"ApexX2",
                               {{0, 0, "X2"}},
                               {{2},
                                {2, 2},
                                {2, 4, 2},
                                {2, 6, 6, 2},
                                {2, 8, 12, 8, 2},
                                {2, 10, 20, 20, 10, 2},
                                {2, 12, 30, 40, 30, 12, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamageCase {
    int power;
    int ballDamageLevel;
    int extraDamage;
    CubeController::Status status;
    int expected;
};

// The cube at row 4, column 2 receives E = 6 balls.
TEST_F(BallFlow, DamageableCubesThatBreakPassOnWhatIsLeftOver) {
    using S = CubeController::Status;
    const DamageCase cases[] = {
        {20, 2, 1, S::CanBeDamaged, 6},  // 18 < 20: it does not break
        {18, 2, 1, S::CanBeDamaged, 6},  // breaks with the last ball
        {10, 2, 1, S::CanBeDamaged, 2},  // (18 − 10) / 3
        {17, 2, 1, S::CanBeDamaged, 1},  // at least 1
        {10, 0, 3, S::CanBeDamaged, 2},  // the offer's damage counts too
        {10, 0, 0, S::CanBeDamaged, 6},  // no damage, no break
        {-5, 0, 0, S::CanBeDamaged, 6},  // a broken save must not divide by zero
        {10, 2, 1, S::Locked, 6},       {0, 2, 1, S::Unlocked, 6},
    };
    for (const auto& c : cases) {
        CubeController& cube = Cube(4, 2);
        cube.cubePower = c.power;
        cube.currentStatus = c.status;
        store->SetInt("BallDamageLevel", c.ballDamageLevel);
        store->SetInt("ExtraDamage", c.extraDamage);

        pyramid->FindEnterBallCounts();

        EXPECT_EQ(cube.maxEnteredBalls, c.expected)
            << "power " << c.power << ", damage " << c.ballDamageLevel << " + " << c.extraDamage;
    }
}

TEST_F(BallFlow, CountsPastTheIntRangeHoldAtItsEnd) {
    OpenGift(1, 0, "X2000000000");
    pyramid->FindEnterBallCounts();
    EXPECT_EQ(Cube(1, 0).maxEnteredBalls, 2'000'000'000);
    EXPECT_EQ(Cube(2, 1).maxEnteredBalls, 2'000'000'001);
    EXPECT_EQ(Cube(3, 1).maxEnteredBalls, INT_MAX);
    EXPECT_EQ(Cube(6, 3).maxEnteredBalls, INT_MAX);
}

TEST_F(BallFlow, AGiftTextWithoutANumberCountsAsOneAndWarnsOnce) {
    const Rows pascal = {{1},
                         {1, 1},
                         {1, 2, 1},
                         {1, 3, 3, 1},
                         {1, 4, 6, 4, 1},
                         {1, 5, 10, 10, 5, 1},
                         {1, 6, 15, 20, 15, 6, 1}};
    for (const std::string text : {"", "X", "X?", "X2a", "X99999999999"}) {
        LogCapture log;
        OpenGift(2, 0, text);
        pyramid->FindEnterBallCounts();
        pyramid->FindEnterBallCounts();
        EXPECT_EQ(BallCounts(), pascal) << '"' << text << '"';
        ASSERT_EQ(log.Warnings().size(), 1u) << '"' << text << '"';
        EXPECT_NE(log.Warnings()[0].find('"' + text + '"'), std::string::npos);
    }
}

TEST_F(BallFlow, WithDebugLoggingTheCountsAreWrittenRowByRow) {
    LogCapture log(spdlog::level::debug);
    pyramid->FindEnterBallCounts();
    const auto written = log.Logged(spdlog::level::debug);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[0].find("1\n11\n121\n1331\n14641\n15101051\n1615201561\n"),
              std::string::npos);
}
