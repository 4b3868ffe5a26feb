#include <ostream>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/PyramidFixture.h"

// The pyramid's side of the ball flow: what it reads from its cubes, the board and the store, and
// where it writes the counts (the arithmetic itself is BallFlow's).
class PyramidBallFlow : public PyramidFixture {
protected:
    PyramidBallFlow() {
        // Open cubes everywhere, so that no damage correction touches the counts.
        for (int row = 0; row < PyramidController::PyramidMaxRowCount; ++row)
            for (int col = 0; col <= row; ++col) Cube(row, col).currentStatus = Status::Unlocked;
    }

    static inline const Rows pascal = {{1},
                                       {1, 1},
                                       {1, 2, 1},
                                       {1, 3, 3, 1},
                                       {1, 4, 6, 4, 1},
                                       {1, 5, 10, 10, 5, 1},
                                       {1, 6, 15, 20, 15, 6, 1}};
};

// The gift label's number multiplies at its place and, with the gift box the board reports on an
// edge, every edge cube below it.
TEST_F(PyramidBallFlow, TheGiftLabelAndTheReportedGiftBoxMultiplyTheCubesCounts) {
    const Rows leftEdgeX3 = {{1},
                             {1, 1},
                             {3, 2, 1},
                             {3, 5, 3, 3},
                             {3, 8, 8, 6, 3},
                             {3, 11, 16, 14, 9, 3},
                             {3, 14, 27, 30, 23, 12, 3}};
    OpenGift(2, 0, "X3");
    pyramid->FindEnterBallCounts();
    EXPECT_EQ(BallCounts(), leftEdgeX3);
    pyramid->FindEnterBallCounts();  // a recomputation starts afresh
    EXPECT_EQ(BallCounts(), leftEdgeX3);
}

struct StoredDamageCase {
    int ballDamageLevel;
    int extraDamage;
    int expected;
};

// The cube at row 4, column 2 receives E = 6 balls and has power 10.
TEST_F(PyramidBallFlow, ABallDamagesByItsLevelAndTheOffersExtra) {
    const StoredDamageCase cases[] = {
        {2, 1, 2},  // (18 − 10) / 3
        {0, 3, 2},  // the offer's damage counts too
        {0, 0, 6},  // no damage, no break
    };
    for (const auto& c : cases) {
        CubeController& cube = Cube(4, 2);
        cube.cubePower = 10;
        cube.currentStatus = Status::CanBeDamaged;
        store->SetInt("BallDamageLevel", c.ballDamageLevel);
        store->SetInt("ExtraDamage", c.extraDamage);

        pyramid->FindEnterBallCounts();

        EXPECT_EQ(cube.maxEnteredBalls, c.expected)
            << "damage " << c.ballDamageLevel << " + " << c.extraDamage;
    }
}

TEST_F(PyramidBallFlow, AGiftTextWithoutANumberCountsAsOneAndWarnsOnce) {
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

TEST_F(PyramidBallFlow, WithDebugLoggingTheCountsAreWrittenRowByRow) {
    LogCapture log(spdlog::level::debug);
    pyramid->FindEnterBallCounts();
    const auto written = log.Logged(spdlog::level::debug);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[0].find("1\n11\n121\n1331\n14641\n15101051\n1615201561\n"),
              std::string::npos);
}
