#include <optional>
#include <ostream>
#include <string>

#include "support/ShootingFixture.h"

// One thrown ball down a pyramid whose cubes are all open: every cube emits once, its full count
// of pairs. The thrown ball enters the apex, every ball emitted above the bottom row enters a cube
// below, and every ball emitted by the bottom row turns into a coin. An opened gift box emits more
// pairs than balls enter it.
struct CascadeCase {
    const char* name;
    struct Gift {
        int row;
        int col;
        const char* multiplier;
    };
    std::optional<Gift> gift;
    int entering;
    int coins;
};

static void PrintTo(const CascadeCase& c, std::ostream* out) { *out << c.name; }

class Cascade : public ShootingFixture, public ::testing::WithParamInterface<CascadeCase> {
protected:
    int CountsSum(int fromRow, int toRow) {
        int sum = 0;
        for (int row = fromRow; row <= toRow; ++row)
            for (int col = 0; col <= row; ++col) sum += Cube(row, col).maxEnteredBalls;
        return sum;
    }
};

TEST_P(Cascade, OneBallPlaysDownTheWholePyramidAndTheTurnEndsOnce) {
    const CascadeCase& c = GetParam();
    LoadOpenLevelBoard();
    if (c.gift) OpenGiftBox(c.gift->row, c.gift->col, c.gift->multiplier);
    const int launches = Pref("LaunchCount");

    const Turn turn = PlayTurn();

    ASSERT_TRUE(turn.ended);
    EXPECT_EQ(turn.coins, c.coins);
    EXPECT_EQ(turn.combo - turn.coins, c.entering);
    // The counts the volley computed predict the flow.
    EXPECT_EQ(c.entering, 1 + 2 * CountsSum(0, PyramidRows - 2));
    EXPECT_EQ(c.coins, 2 * CountsSum(PyramidRows - 1, PyramidRows - 1));
    EXPECT_EQ(Pref("LaunchCount"), launches + 1);

    // The end of the turn left one new waiting ball, and no later last ball ends it again.
    StepSeconds(2.0);
    EXPECT_EQ(BallsOnBoard(), 1);
    EXPECT_EQ(&BallParent().GetChild(0)->gameObject(), Launcher().firstBall.Get());
    EXPECT_EQ(Launcher().firstBall->transform().position(), Launcher().spawnPoint->position());
    EXPECT_FALSE(Board().waitingForTurnEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, Cascade,
    ::testing::Values(CascadeCase{"NoGiftBox", std::nullopt, 127, 128},
                      // Rows 3 to 6 then emit 1 6 3 1, 1 7 9 4 1, 1 8 16 13 5 1, 1 9 24 29 18 6 1
                      // pairs; three balls enter the gift box, which emits six pairs.
                      CascadeCase{"InnerX2", CascadeCase::Gift{3, 1, "X2"}, 169, 176},
                      // Every edge cube below an edge gift box takes its multiplier, on both
                      // sides: one ball enters the right edge of row 3, which emits three pairs.
                      CascadeCase{"EdgeX3", CascadeCase::Gift{2, 0, "X3"}, 215, 224}),
    [](const auto& info) { return std::string(info.param.name); });
