#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "support/ShootingFixture.h"

class TurnEnd : public ShootingFixture {
protected:
    void SetUp() override {
        LoadBoard();
        BuildAndSettle();
        ClearBoardForTurn();
    }
    bool TurnEnded() { return !Board().waitingForTurnEnd; }
};

TEST_F(TurnEnd, ALastBallsCoinEndsTheTurnOneFrameAnd0_05SecondsAfterItsBurst) {
    prefs->SetInt("ExtraBall", 2);
    prefs->SetInt("ExtraDamage", 3);
    prefs->SetInt("ExtraIncome", 4);
    BallJumpingOutOf(6, 3, true);

    int frame = 0;
    for (; CoinsBurstThisFrame() == 0 && frame < FramesFor(2.0); ++frame) Step();
    ASSERT_LT(frame, FramesFor(2.0)) << "no coin";
    const int sinceBurst = 1 + FramesFor(0.05);
    Step(sinceBurst - 1);
    EXPECT_FALSE(TurnEnded());
    Step();

    EXPECT_TRUE(TurnEnded());
    EXPECT_EQ(BallsOnBoard(), 1);
    EXPECT_EQ(Launcher().firstBall->transform().position(), Launcher().spawnPoint->position());
    EXPECT_TRUE(Launcher().firstBall->GetComponent<BallController>()->canTouch);
    // The one-turn bonuses are gone, and durably so.
    const auto saved = scratch.Reopen();
    for (const char* bonus : {"ExtraBall", "ExtraDamage", "ExtraIncome"})
        EXPECT_EQ(saved->GetInt(bonus), 0) << bonus;
}

// The first check to find the board empty ends the turn; the new waiting ball it puts on the
// launcher keeps every later check from ending it again, so the board holds one ball per turn end.
TEST_F(TurnEnd, SeveralLastBallsOnAnEmptyBoardEndTheTurnOnce) {
    Board().ControlTurnEnd();
    Board().ControlTurnEnd();
    Step();
    Board().ControlTurnEnd();
    StepSeconds(0.5);

    EXPECT_TRUE(TurnEnded());
    EXPECT_EQ(BallsOnBoard(), 1);
}

TEST_F(TurnEnd, WaitsWhileABallIsStillOnTheBoard) {
    BallJumpingOutOf(6, 0);
    Board().ControlTurnEnd();
    StepSeconds(0.5);
    EXPECT_FALSE(TurnEnded());
}

TEST_F(TurnEnd, ALastBallSwallowedByALockedCubeStillEndsTheTurn) {
    CubeController& cube = Cube(6, 2);
    cube.currentStatus = Status::Locked;
    BallLandingOn(6, 2, true);

    Step();
    EXPECT_EQ(BallsOnBoard(), 0) << "swallowed";
    StepSeconds(0.05);

    EXPECT_TRUE(TurnEnded());
}

// An endless board with one cube left to open, the rest open and nothing under a lock.
class EndlessGrowth : public ShootingFixture {
protected:
    void SetUp() override {
        std::vector<int> powers(28, 0);
        powers[27] = 1;  // the right end of the bottom row
        LoadSavedEndlessBoard(powers);
        ClearBoardForTurn();
    }
};

TEST_F(EndlessGrowth, RebuildsOnlyAfterTheTurnAndBuildsTheSecondRow0_95SecondsLater) {
    BallLandingOn(6, 6);
    Step();
    ASSERT_TRUE(Board().pyramidCompleted);

    StepSeconds(1.0);
    EXPECT_FALSE(Board().willChangePyramidShape) << "balls may still be flying";
    Hub().ReplayLevel();
    Step();
    EXPECT_TRUE(Board().willChangePyramidShape) << "the first row step has begun";
    EXPECT_EQ(CubeCount(6), 0) << "the bottom rows are cleared for the new ones";

    const int secondStep = FramesFor(0.95);
    Step(secondStep - 1);
    EXPECT_EQ(CubeCount(6), 0);
    Step();
    EXPECT_EQ(CubeCount(6), 1) << "the second row step places its first cube";
}

TEST_F(EndlessGrowth, AnOpenedCubeWithPowerLeftElsewhereGrowsNothing) {
    Cube(3, 1).cubePower = 4;
    Cube(3, 1).currentStatus = Status::CanBeDamaged;
    BallLandingOn(6, 6);
    Step();
    Hub().ReplayLevel();
    StepSeconds(1.0);

    EXPECT_FALSE(Board().pyramidCompleted);
    EXPECT_FALSE(Board().willChangePyramidShape);
    EXPECT_EQ(CubeCount(6), 7);
}

// Remote values that once left a first turn running for ever: an apex that no ball can open, a
// ball that never reaches it. Each now reads as the built-in value.
struct BadRemoteCase {
    const char* name;
    const char* key;
    nlohmann::json value;
};

static void PrintTo(const BadRemoteCase& c, std::ostream* out) { *out << c.name; }

class FirstTurnUnderBadRemoteValue : public ShootingFixture,
                                     public ::testing::WithParamInterface<BadRemoteCase> {};

TEST_P(FirstTurnUnderBadRemoteValue, Ends) {
    remote.Set(GetParam().key, GetParam().value);
    LoadBoard();
    BuildAndSettle();

    EXPECT_TRUE(PlayTurn().ended);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FirstTurnUnderBadRemoteValue,
    ::testing::Values(BadRemoteCase{"NoColoredRow", "colored_row_count", 0},
                      BadRemoteCase{"NegativeColoredRows", "colored_row_count", -1},
                      BadRemoteCase{"EndlessLaunch", "launch_speed", 1e30},
                      BadRemoteCase{"IntMaxLaunch", "launch_speed", 2147483647}),
    [](const auto& info) { return std::string(info.param.name); });
