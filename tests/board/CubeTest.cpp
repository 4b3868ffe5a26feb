/*
 * Single cubes are tested first for damage, look and restoring from saved values, then in a
 * running board for emitting balls, buzzing, shattering and turning into a gift box. The table
 * tests set a cube's fields, call one method and read the fields and labels back. The board tests
 * step the scene frame by frame, since pairs of balls, touch delays and debris depend on elapsed
 * time. Board must be loaded and settled before a cube is used, otherwise its start-up would mix
 * with what is measured.
 */
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/Animation.h"
#include "play/BallController.h"
#include "play/LauncherFPS.h"
#include "support/BoardSceneFixture.h"
#include "support/CaseName.h"
#include "support/PyramidFixture.h"

using Status = CubeController::Status;

struct PowerDropCase {
    int power;
    int damage;
    int left;
};

// One text serves as test name and failure print. A test name cannot contain a minus sign, so the
// numbers go through NumberName, which matters for INT_MIN.
static std::string NameOf(const PowerDropCase& c) {
    return "Power" + NumberName(c.power) + "Damage" + NumberName(c.damage);
}
static void PrintTo(const PowerDropCase& c, std::ostream* out) { *out << NameOf(c); }

// The fixture already is a test class, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class CubeDamage : public PyramidFixture, public ::testing::WithParamInterface<PowerDropCase> {};

TEST_P(CubeDamage, NeverLeavesThePowerNegative) {
    CubeController& cube = Cube(3, 1);
    cube.cubePower = GetParam().power;
    cube.DescreaseCubePower(GetParam().damage);
    EXPECT_EQ(cube.cubePower, GetParam().left);
}

// 7 − 10 would be −3 and is held at 0. Taking INT_MIN away from 5 means adding 2,147,483,648,
// which no int can hold, so the result stops at INT_MAX.
INSTANTIATE_TEST_SUITE_P(Amounts, CubeDamage,
                         ::testing::Values(PowerDropCase{7, 10, 0}, PowerDropCase{7, 7, 0},
                                           PowerDropCase{20, 3, 17},
                                           // A negative amount past the int range holds at its end.
                                           PowerDropCase{5, INT_MIN, INT_MAX}),
                         [](const auto& info) { return NameOf(info.param); });

struct LookCase {
    int startPower;
    int power;
    float look;
};

static std::string NameOf(const LookCase& c) {
    return "Start" + NumberName(c.startPower) + "Power" + NumberName(c.power);
}
static void PrintTo(const LookCase& c, std::ostream* out) { *out << NameOf(c); }

class CubeDamageLook : public PyramidFixture, public ::testing::WithParamInterface<LookCase> {};

// The look is half the share of the start power that is gone: from 20 down to 5 it is 15 / 20 ·
// 0.5 = 0.375, and an open cube reaches 0.5.
TEST_P(CubeDamageLook, FollowsThePowerKnockedOff) {
    CubeController& cube = Cube(2, 1);
    cube.cubeStartPower = GetParam().startPower;
    cube.cubePower = GetParam().power;
    cube.SetCubeColor();
    EXPECT_FLOAT_EQ(DamageLook(cube), GetParam().look);
}

INSTANTIATE_TEST_SUITE_P(Powers, CubeDamageLook,
                         ::testing::Values(LookCase{20, 20, 0.f}, LookCase{20, 5, 0.375f},
                                           LookCase{10, 0, 0.5f},
                                           // No start power: nothing to divide by, untouched.
                                           LookCase{0, 0, 0.f}, LookCase{0, 7, 0.f}),
                         [](const auto& info) { return NameOf(info.param); });

// The locked flag is read only when levelVersion is false, because the level call takes no lock.
struct RestoreCase {
    const char* name;
    bool levelVersion;
    int power;
    int startPower;
    bool locked;
    Status status;
    bool labelsShown;
    const char* label;
};

static void PrintTo(const RestoreCase& c, std::ostream* out) { *out << c.name; }

class CubeRestore : public PyramidFixture, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(CubeRestore, TakesTheSavedValues) {
    const RestoreCase& c = GetParam();
    CubeController& cube = Cube(4, 2);
    // The cube begins as a closed gift box so that a restore to a damageable cube has something to
    // clear, which is checked at the end.
    cube.currentGiftStatus = GiftBoxStatus::ClosedGiftBox;
    if (c.levelVersion)
        cube.SetCubePowersLevelVersion(c.power, c.startPower);
    else
        cube.SetCubePowers(c.power, c.startPower, c.locked);

    EXPECT_EQ(cube.cubePower, c.power);
    EXPECT_EQ(cube.cubeStartPower, c.startPower);
    EXPECT_EQ(cube.currentStatus, c.status);
    EXPECT_EQ(cube.leftText->activeSelf(), c.labelsShown);
    EXPECT_EQ(cube.rightText->activeSelf(), c.labelsShown);
    // Label texts are compared even where the labels are hidden, so the locked row proves that the
    // number is ready before it is shown.
    EXPECT_EQ(LeftLabel(cube), c.label);
    EXPECT_EQ(RightLabel(cube), c.label);
    if (c.status == Status::CanBeDamaged) {
        EXPECT_EQ(cube.currentGiftStatus, GiftBoxStatus::NoGiftBox);
    }
}

// A power of 0 means open and wins over a saved lock, with an empty label. From a thousand on the
// label is shortened, so 1500 reads 1.5K.
INSTANTIATE_TEST_SUITE_P(
    Saved, CubeRestore,
    ::testing::Values(
        RestoreCase{"Damaged", false, 5, 20, false, Status::CanBeDamaged, true, "5"},
        // The labels hold the number and wait for the lock to open.
        RestoreCase{"Locked", false, 5, 20, true, Status::Locked, false, "5"},
        RestoreCase{"OpenBeatsLocked", false, 0, 1, true, Status::Unlocked, false, ""},
        RestoreCase{"LevelDamaged", true, 1500, 2000, false, Status::CanBeDamaged, true, "1.5K"},
        RestoreCase{"LevelOpen", true, 0, 2000, false, Status::Unlocked, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class CubeEmission : public BoardSceneFixture {
protected:
    // The emitted balls: the ball waiting on the launcher shares their parent.
    std::vector<BallController*> Balls() {
        std::vector<BallController*> balls;
        // The launcher's ball is skipped by identity, since it sits under the same parent as the
        // emitted ones and would make each count one too high.
        const GameObject* waiting = Board().launcher->GetComponent<LauncherFPS>()->firstBall.Get();
        for (Transform* ball : Board().ballParent->Children())
            if (&ball->gameObject() != waiting)
                balls.push_back(ball->gameObject().GetComponent<BallController>());
        return balls;
    }
    // Opens a cube with that many pairs to emit and starts it emitting, as the first ball to
    // reach it does.
    CubeController& Emit(int row, int col, int pairs) {
        CubeController& cube = Cube(row, col);
        cube.currentStatus = Status::Unlocked;
        cube.maxEnteredBalls = pairs;
        // The flag is raised here, before the emission starts, and the tests watch for the
        // emission to lower it when its last wait is over.
        cube.currentlyActive = true;
        cube.StartSpawnBall();
        return cube;
    }
};

// 0.055 s at 60 frames a second: each further pair comes on the fourth frame.
TEST_F(CubeEmission, ABottomCubeEmitsItsPairsJumpSpeedApartAndMarksTheLastPair) {
    LoadBoard();
    BuildAndSettle();
    CubeController& cube = Emit(6, 2, 3);

    // Where each ball starts, seen in the frame it appears, before its jump moves it.
    std::vector<int> pairFrames;
    std::vector<glm::vec3> startOffsets;
    // The first pass looks at frame 0, before any step, because the first pair appears as soon as
    // emission starts. Stepping is part of the loop header, so the early continue still advances
    // the scene.
    for (int frame = 0; frame <= FramesFor(0.4); Step(), ++frame) {
        const std::vector<BallController*> now = Balls();
        // Two balls were noted per recorded pair, so a larger count means a new pair, and its
        // balls are the last two in the list.
        if (now.size() <= 2 * pairFrames.size()) continue;
        pairFrames.push_back(frame);
        for (std::size_t i = now.size() - 2; i < now.size(); ++i)
            startOffsets.push_back(now[i]->transform().position() - cube.transform().position());
    }
    const int pairStep = FramesFor(0.055);
    // 0.055 · 60 = 3.3 frames rounds up to 4, which puts the three pairs at frames 0, 4 and 8.
    EXPECT_EQ(pairFrames, (std::vector<int>{0, pairStep, 2 * pairStep}));

    const std::vector<BallController*> balls = Balls();
    ASSERT_EQ(balls.size(), 6u);
    ASSERT_EQ(startOffsets.size(), balls.size());
    for (std::size_t i = 0; i < balls.size(); ++i) {
        // Each pair is a left ball followed by a right one, so even indices go left. Of the six
        // balls, numbers 4 and 5 form the last pair.
        const bool left = i % 2 == 0;
        EXPECT_EQ(balls[i]->jump,
                  left ? BallController::Jump::LeftInfinite : BallController::Jump::RightInfinite)
            << i;
        EXPECT_EQ(balls[i]->isLastBall, i >= 4) << i;
        EXPECT_TRUE(balls[i]->canTouch) << i;
        EXPECT_EQ(balls[i]->GetComponent<Animation>()->clip, "Jump");
        // Balls start one unit above the centre of their cube.
        EXPECT_NEAR(glm::length(startOffsets[i] - glm::vec3(0, 1, 0)), 0.f, 1e-5) << i;
    }
    EXPECT_FALSE(cube.currentlyActive);
}

TEST_F(CubeEmission, IsBusyForItsPairsAndLetsFreshBallsTouchAfter0_2Seconds) {
    LoadBoard();
    BuildAndSettle();
    CubeController& cube = Emit(3, 1, 2);

    const std::vector<BallController*> firstPair = Balls();
    ASSERT_EQ(firstPair.size(), 2u);
    EXPECT_EQ(firstPair[0]->jump, BallController::Jump::Left);
    EXPECT_EQ(firstPair[1]->jump, BallController::Jump::Right);
    EXPECT_FALSE(firstPair[0]->isLastBall);

    // The wait after the second pair counts too, so two pairs keep the cube busy for 2 · 4 = 8
    // frames: still active after 7, free after 8.
    const int busyFrames = 2 * FramesFor(0.055);  // each wait ends on its own fourth frame
    Step(busyFrames - 1);
    EXPECT_TRUE(cube.currentlyActive);
    Step();
    EXPECT_FALSE(cube.currentlyActive);
    // 0.2 s is 12 frames. Eight have passed, so 12 − 8 − 1 = 3 more stop one frame short, and the
    // single step after that must switch touching on.
    Step(FramesFor(0.2) - busyFrames - 1);
    EXPECT_FALSE(firstPair[0]->canTouch);
    EXPECT_FALSE(firstPair[1]->canTouch);
    Step();
    EXPECT_TRUE(firstPair[0]->canTouch);
    EXPECT_TRUE(firstPair[1]->canTouch);
}

TEST_F(CubeEmission, RowsBuzzOnceATurn) {
    LoadBoard();
    BuildAndSettle();
    // Taken after the board has settled, so that only buzzes from the calls below are counted.
    const std::size_t before = haptics.Calls().size();

    // Damage buzzes the row as well, and the second hit in row 4 is silent because the row has
    // already buzzed this turn.
    Cube(4, 0).DescreaseCubePower(1);
    Cube(4, 3).DescreaseCubePower(1);
    Cube(3, 0).VibrateRow();
    EXPECT_EQ(haptics.Calls().size(), before + 2);  // row 4 once, row 3 once

    // Clears the once-a-turn memory, so row 4 buzzes again although it did so above.
    ButtonHandler::instance->ResetVibrations();
    Cube(4, 1).VibrateRow();
    EXPECT_EQ(haptics.Calls().size(), before + 3);
    EXPECT_EQ(haptics.Calls().back(), "Impact HeavyImpact");
}

TEST_F(CubeEmission, AShatteredCubeLeavesItsPiecesInItsLookForOneSecond) {
    LoadBoard();
    BuildAndSettle();
    CubeController& cube = Cube(4, 2);
    cube.cubePower = 15;
    cube.SetCubeColor();
    // The pieces leave the cube when it shatters: they have no parent afterwards and so stay
    // active while the cube itself is switched off.
    GameObject& pieces = *cube.brokenCube;

    cube.ActivateBrokenCube();

    EXPECT_FALSE(cube.gameObject().activeSelf());
    EXPECT_TRUE(pieces.activeInHierarchy());
    EXPECT_EQ(pieces.transform().parent(), nullptr);
    ASSERT_EQ(pieces.transform().childCount(), 8);
    // The pieces must carry the cube's damaged look, which is why the power is lowered and the
    // colour set before shattering.
    for (Transform* piece : pieces.transform().Children())
        EXPECT_EQ(piece->gameObject().GetComponent<MeshRenderer>()->material.textureOffset,
                  Look(cube));
    Step(FramesFor(0.5));
    EXPECT_EQ(pieces.transform().childCount(), 8);
    // A handle is taken while the holder still exists, since it can be tested after the object is
    // destroyed, when the plain reference no longer may be used.
    const Handle<GameObject> holder = pieces.handle();
    Step(FramesFor(0.5));
    // Half a second was not enough, a full second is: the pieces vanish first and their holder
    // shortly after.
    EXPECT_EQ(pieces.transform().childCount(), 0);
    Step(FramesFor(0.2));
    EXPECT_FALSE(holder) << "the emptied holder goes too";
}

TEST_F(CubeEmission, AGiftBoxTakesTheCubesPlaceAndGivesItBack) {
    LoadBoard();
    BuildAndSettle();
    CubeController& cube = Cube(2, 1);
    // The sparkle is expected as exactly one new object without a parent, so the count before the
    // change is the baseline.
    const std::size_t rootsBefore = world->RootObjects().size();

    cube.MakeGiftbox();
    EXPECT_EQ(cube.currentGiftStatus, CubeController::GiftBoxStatus::ClosedGiftBox);
    // Only the renderer and the labels go dark. The cube object is not what gets hidden, and
    // undoing the gift box has to bring both back.
    EXPECT_FALSE(cube.GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(cube.leftText->activeSelf());
    EXPECT_TRUE(cube.giftBox->activeSelf());
    EXPECT_EQ(world->RootObjects().size(), rootsBefore + 1);  // the sparkle

    cube.UnmakeGiftbox();
    EXPECT_EQ(cube.currentGiftStatus, CubeController::GiftBoxStatus::NoGiftBox);
    EXPECT_TRUE(cube.GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(cube.leftText->activeSelf());
    EXPECT_FALSE(cube.giftBox->activeSelf());
}
