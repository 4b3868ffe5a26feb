/*
 * Checks when the locks of an endless board appear, land and shake their row, and which of them a
 * rebuild shows. The timing tests count frames from the load, stop one frame before a change and
 * then step once more, so an additional step anywhere before that would break them.
 */
#include <vector>

#include "board/LockController.h"
#include "support/BoardSceneFixture.h"

// The scene's locks: two over row 6, three over row 7.
class LockPlacement : public BoardSceneFixture {
protected:
    GameObject& Lock(int row, int index) {
        return Board().locks->GetChild(row)->GetChild(index)->gameObject();
    }
};

TEST_F(LockPlacement, LocksDropOntoTheirLockedRowAndTheRowShakesOnce) {
    UseEndlessMode();
    LoadBoard();
    const float restingY = Lock(5, 0).transform().position().y;
    // Row 6 starts after 0.05 × 15 = 0.75 s, puts out six cubes in 0.3 s and waits 0.075 s for the
    // last to rise: 1.125 s.
    const int sixthRowDone = FramesFor(0.05 * 15 + 6 * 0.05 + 0.075);

    Step(sixthRowDone - 1);
    EXPECT_FALSE(Board().willCreateLock);
    EXPECT_FALSE(Lock(5, 0).activeInHierarchy());
    Step();
    EXPECT_TRUE(Board().willCreateLock);
    for (int index = 0; index < 2; ++index) {
        EXPECT_TRUE(Lock(5, index).activeInHierarchy()) << index;
        EXPECT_FLOAT_EQ(Lock(5, index).transform().position().y, restingY + 20.f) << index;
    }

    Step(FramesFor(0.3));
    EXPECT_FLOAT_EQ(Lock(5, 1).transform().position().y, restingY);
    EXPECT_TRUE(Row(5).shaking);
    EXPECT_EQ(world->tweens.KillTweensOf(Row(5).gameObject()), 1) << "two locks, one shake";
}

TEST_F(LockPlacement, ThePlayButtonWaitsForTheDropBeforeTheBoardIsSaved) {
    UseEndlessMode();
    LoadBoard();
    // Each wait is turned into whole frames on its own, as rounding the sum once could land on
    // another frame.
    const int flagsCleared = FramesFor(1.475) + FramesFor(0.05) + FramesFor(0.3);

    Step(flagsCleared - 1);
    EXPECT_TRUE(Board().willCreateLock);
    Step();
    EXPECT_FALSE(Board().willCreateLock);
}

// Only the first covered cube counts: row 6 lock 1 covers cubes 3 to 5, and cube 3 is open.
TEST_F(LockPlacement, ALockOverAnOpenedFirstCubeIsNotShownOnARebuild) {
    UseEndlessMode();
    LoadBoard();
    std::vector<bool> locked = prefs->GetBoolArray("LockedCubes");
    // Row index 5 starts at 5 × 6 / 2 = 15, so column 3 is entry 18.
    locked[18] = false;
    prefs->SetBoolArray("LockedCubes", locked);
    Reload();
    BuildAndSettle();

    EXPECT_TRUE(Lock(5, 0).activeSelf());
    EXPECT_FALSE(Lock(5, 1).activeSelf());
    for (int index = 0; index < 3; ++index) EXPECT_TRUE(Lock(6, index).activeSelf()) << index;
}
