#include <string>
#include <vector>

#include "support/ShootingFixture.h"

// The fresh level-mode board: rows 1 to 3 open, rows 4 to 7 with power 3, 9, 27, 81 times their
// Pascal numbers, ball counts taken.
class BallContact : public ShootingFixture {
protected:
    void SetUp() override {
        LoadBoard();
        BuildAndSettle();
    }
};

struct BallDamageCase {
    const char* name;
    int power;
    int damageLevel;
    int extraDamage;
    int powerLeft;
};

static void PrintTo(const BallDamageCase& c, std::ostream* out) { *out << c.name; }

class BallDamage : public BallContact, public ::testing::WithParamInterface<BallDamageCase> {};

// Either way the ball is used up; it opens the cube only when no power is left.
TEST_P(BallDamage, TakesTheDamageOfBothKeysAndNeverGoesBelowZero) {
    const BallDamageCase& c = GetParam();
    prefs->SetInt("BallDamageLevel", c.damageLevel);
    prefs->SetInt("ExtraDamage", c.extraDamage);
    CubeController& cube = Cube(4, 2);
    cube.cubePower = c.power;
    cube.cubeStartPower = 20;
    BallController& ball = BallLandingOn(4, 2);
    const Handle<GameObject> ballObject = ball.gameObject().handle();
    const int flashes = HitFlashes(cube);

    Step();

    EXPECT_EQ(cube.cubePower, c.powerLeft);
    EXPECT_EQ(cube.currentStatus, c.powerLeft == 0 ? Status::Unlocked : Status::CanBeDamaged);
    EXPECT_EQ(Label(cube), c.powerLeft == 0 ? "" : std::to_string(c.powerLeft));
    EXPECT_FLOAT_EQ(Look(cube).y, (20 - c.powerLeft) * 0.5f / 20);
    EXPECT_EQ(HitFlashes(cube), flashes + 1);
    EXPECT_FALSE(ballObject) << "a ball lives for one contact";
    EXPECT_FALSE(cube.currentlyActive) << "the ball that opens a cube does not make it emit";
}

INSTANTIATE_TEST_SUITE_P(Powers, BallDamage,
                         ::testing::Values(BallDamageCase{"Dents", 10, 2, 1, 7},
                                           BallDamageCase{"ExactlyOpens", 5, 4, 1, 0},
                                           BallDamageCase{"OverkillStopsAtZero", 7, 4, 6, 0},
                                           BallDamageCase{"NoDamageNoChange", 5, 0, 0, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counts are taken again at once: the opened cube passes on its full count, and the check
// for a completed pyramid has run inside the contact.
TEST_F(BallContact, OpeningACubeRecountsTheBallsAndChecksThePyramid) {
    CubeController& cube = Cube(3, 1);
    cube.cubePower = 1;
    Pyramid().FindEnterBallCounts();
    ASSERT_EQ(cube.maxEnteredBalls, 2) << "3 balls enter, 1 breaks it";
    Board().pyramidCompleted = true;
    BallLandingOn(3, 1);

    Step();

    EXPECT_EQ(cube.currentStatus, Status::Unlocked);
    EXPECT_EQ(cube.maxEnteredBalls, 3);
    EXPECT_FALSE(Board().pyramidCompleted) << "other cubes still hold power";
}

TEST_F(BallContact, OpeningTheLastCubeCompletesALevelModePyramidAtOnce) {
    for (int row = 0; row < PyramidRows; ++row)
        for (int col = 0; col <= row; ++col) Cube(row, col).cubePower = 0;
    Cube(6, 3).cubePower = 1;
    prefs->SetBool("CubePowersSaved", true);
    const int rows = Pref("TotalRowNumberLevelVersion");
    BallLandingOn(6, 3);

    Step();

    EXPECT_TRUE(Board().pyramidCompleted);
    EXPECT_FALSE(prefs->GetBool("CubePowersSaved"));
    EXPECT_EQ(Pref("TotalRowNumberLevelVersion"), rows + PyramidRows);
}

TEST_F(BallContact, ALockedCubeSwallowsTheBallWithoutDamage) {
    CubeController& cube = Cube(5, 1);
    cube.currentStatus = Status::Locked;
    cube.cubePower = 6;
    const std::size_t buzzes = haptics.Calls().size();
    BallLandingOn(5, 1);
    const int flashes = HitFlashes(cube);

    Step();

    EXPECT_EQ(cube.cubePower, 6);
    EXPECT_EQ(HitFlashes(cube), flashes + 1);
    EXPECT_EQ(haptics.Calls().size(), buzzes + 1) << "its row buzzes";
    EXPECT_EQ(BallsOnBoard(), 1) << "only the waiting ball is left";
}

// An open cube counts every ball into the combo but emits for the first one only.
TEST_F(BallContact, AnOpenCubeEmitsForTheFirstBallAndAbsorbsTheRest) {
    CubeController& cube = Cube(2, 1);
    const int combo = Hub().gamePlayPanelController->comboCount;
    BallLandingOn(2, 1);
    BallLandingOn(2, 1);

    Step();

    EXPECT_TRUE(cube.currentlyActive);
    EXPECT_EQ(Hub().gamePlayPanelController->comboCount, combo + 2);
    EXPECT_EQ(BallsOnBoard(), 1 + 2) << "the waiting ball and the first pair";
}

TEST_F(BallContact, OneBallTakesOneContactOnly) {
    CubeController& first = Cube(4, 1);
    CubeController& second = Cube(4, 2);
    const int firstPower = first.cubePower;
    const int secondPower = second.cubePower;
    BallController& ball = BallLandingOn(4, 1);

    ball.OnTriggerEnter(TriggerOf(first));
    ball.OnTriggerEnter(TriggerOf(second));
    Step();

    EXPECT_EQ(first.cubePower, firstPower - 1);
    EXPECT_EQ(second.cubePower, secondPower);
}

// A fresh ball starts inside the trigger of the cube that emitted it; it cannot touch yet, so
// that contact passes, and its jump ends on the cubes below.
TEST_F(BallContact, AFreshBallIgnoresItsOwnCubeAndLandsOnTheCubeBelow) {
    CubeController& emitter = Cube(2, 1);
    const int leftPower = Cube(3, 1).cubePower;
    const int rightPower = Cube(3, 2).cubePower;
    emitter.maxEnteredBalls = 1;
    emitter.currentlyActive = true;
    emitter.StartSpawnBall();
    const int combo = Hub().gamePlayPanelController->comboCount;

    StepSeconds(0.5);
    EXPECT_EQ(BallsOnBoard(), 1 + 2) << "both balls still in the air";
    EXPECT_EQ(Hub().gamePlayPanelController->comboCount, combo);
    Step(2);

    EXPECT_EQ(Cube(3, 1).cubePower, leftPower - 1);
    EXPECT_EQ(Cube(3, 2).cubePower, rightPower - 1);
    EXPECT_EQ(BallsOnBoard(), 1);
}

TEST_F(BallContact, ABallThatCannotTouchYetPassesThroughACube) {
    CubeController& cube = Cube(4, 1);
    const int power = cube.cubePower;
    BallController& ball = BallLandingOn(4, 1);
    ball.canTouch = false;

    Step();
    ball.canTouch = true;
    Step();

    EXPECT_EQ(cube.cubePower, power)
        << "its one contact with the cube came while it could not touch";
    EXPECT_FALSE(ball.isTouched);
}

// Out of the bottom row: the jump, the fall, off the board after 1 s, a coin up to 0.5 s later.
TEST_F(BallContact, ABottomBallBurstsIntoACoinAndCountsIntoTheCombo) {
    ClearBoardForTurn();
    BallController& ball = BallJumpingOutOf(6, 0);
    const float bottomRow = Cube(6, 0).transform().position().y;
    const int combo = Hub().gamePlayPanelController->comboCount;

    StepSeconds(1.0);
    EXPECT_EQ(BallsOnBoard(), 0) << "it has left the board";
    EXPECT_LT(ball.transform().position().y, bottomRow - 3.f) << "falling";
    int coins = 0;
    for (int frame = 0; frame < FramesFor(0.6); ++frame) {
        Step();
        coins += CoinsBurstThisFrame();
    }

    EXPECT_EQ(coins, 1);
    EXPECT_EQ(Hub().gamePlayPanelController->comboCount, combo + 1);
    EXPECT_TRUE(Board().waitingForTurnEnd) << "not a last ball: no end-of-turn check";
    EXPECT_EQ(BallsOnBoard(), 0);
    StepSeconds(0.5);
    EXPECT_EQ(world->Find("BlastEffect"), nullptr) << "a spent burst removes itself";
}
