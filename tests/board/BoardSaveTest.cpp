/*
 * Boards are built, changed as play would change them, then rebuilt from the saved preferences to
 * see what survives. The tests alter cubes directly through the helpers, so no balls have to be
 * played. Two saves are told apart: freeing cubes from a lock writes their activation at once,
 * while powers are written at the end of a turn. A test must therefore take its snapshot after
 * that save and before the relaunch.
 */
#include <vector>

#include "support/BoardSceneFixture.h"

class BoardSave : public BoardSceneFixture {
protected:
    // Equality covers all three fields, so that whole boards can be compared at once.
    struct CubeValues {
        Status status;
        int power;
        int startPower;
        bool operator==(const CubeValues&) const = default;
    };
    // Cubes come row by row from the top, so row r starts at index r(r + 1) / 2: row 5 at 15 and
    // row 6 at 21. The index arithmetic in the tests below uses the same order.
    std::vector<CubeValues> Board28() {
        std::vector<CubeValues> cubes;
        for (int row = 0; row < PyramidRows; ++row)
            for (int col = 0; col < CubeCount(row); ++col)
                cubes.push_back({Cube(row, col).currentStatus, Cube(row, col).cubePower,
                                 Cube(row, col).cubeStartPower});
        return cubes;
    }
    // What a ball does to the cube that it opens.
    void Open(int row, int col) {
        CubeController& cube = Cube(row, col);
        // The power goes first because the colour and the text are both drawn from the current
        // values.
        cube.cubePower = 0;
        cube.currentStatus = Status::Unlocked;
        cube.SetCubeColor();
        cube.SetCubeText();
    }
    // What an opened lock does to the cubes it covered.
    void FreeUnderLock(int row, std::vector<int> cols) {
        for (int col : cols) {
            Cube(row, col).currentStatus = Status::CanBeDamaged;
            Cube(row, col).ActivateTexts();
        }
        // Saved once, after the whole group is freed, so the stored row holds the new statuses.
        Pyramid().SaveCubesActivationSituation(row);
    }
    // The end of a turn: the hub's play-button routine saves the board.
    void EndTurn() {
        ButtonHandler& hub = *ButtonHandler::instance;
        hub.StartCoroutine(hub.ActivatePlayButton());
        // The save happens inside the routine, so frames have to pass before the stored board can
        // be relied on.
        StepSeconds(0.3);
    }
};

TEST_F(BoardSave, AnEndlessBoardComesBackAfterARelaunchWithWhatTheTurnChanged) {
    UseEndlessMode();
    LoadBoard();
    BuildAndSettle();
    Open(3, 1);
    Cube(4, 2).cubePower = 11;
    FreeUnderLock(5, {0, 1, 2});
    EndTurn();
    const auto played = Board28();

    Relaunch();
    BuildAndSettle();

    EXPECT_EQ(Board28(), played);
    EXPECT_EQ(Cube(3, 1).currentStatus, Status::Unlocked);
    EXPECT_FLOAT_EQ(Look(Cube(3, 1)).y, 0.5f);
    // The look runs from 0 at full power to 0.5 when open. With 19 of 30 knocked off it is 19 ·
    // 0.5 / 30 ≈ 0.317.
    EXPECT_FLOAT_EQ(Look(Cube(4, 2)).y, (30 - 11) * 0.5f / 30);
    EXPECT_TRUE(LabelsShown(Cube(5, 2)));
    EXPECT_FALSE(LabelsShown(Cube(5, 3)));
    std::vector<bool> locked(28, false);
    // Row 5 starts at index 15 and its first three cubes were freed, so 18 to 27 remain locked:
    // the rest of row 5 and all of row 6.
    std::fill(locked.begin() + 18, locked.end(), true);
    EXPECT_EQ(prefs->GetBoolArray("LockedCubes"), locked);
}

// Between two saves a lock that opens is saved at once, the damage of the turn is not.
TEST_F(BoardSave, ARelaunchMidTurnKeepsTheOpenedLocksButNotTheDamage) {
    UseEndlessMode();
    LoadBoard();
    BuildAndSettle();
    // No turn ends after this, so the change exists only in memory and the relaunch brings back
    // 30.
    Cube(4, 2).cubePower = 11;
    FreeUnderLock(6, {0, 1});

    Relaunch();
    BuildAndSettle();

    EXPECT_EQ(Cube(4, 2).cubePower, 30);
    EXPECT_EQ(Statuses(6)[0], Status::CanBeDamaged);
    EXPECT_EQ(Statuses(6)[1], Status::CanBeDamaged);
    EXPECT_EQ(Statuses(6)[2], Status::Locked);
}

TEST_F(BoardSave, ALevelBoardComesBackAfterARelaunchWithWhatTheTurnChanged) {
    LoadBoard();
    BuildAndSettle();
    const std::vector<bool> lockedBefore = prefs->GetBoolArray("LockedCubes");
    Open(3, 0);
    // Set without going through damage, to a number that the level's own formula need not produce,
    // so that it can only come back from the save.
    Cube(6, 3).cubePower = 1000;
    EndTurn();
    const auto played = Board28();

    Relaunch();
    prefs->SetInt("BallDamageLevel", 4);  // a recomputed pyramid would show it
    BuildAndSettle();

    EXPECT_EQ(Board28(), played);
    EXPECT_EQ(Cube(6, 3).cubePower, 1000);
    EXPECT_EQ(Label(Cube(6, 3)), "1K");
    EXPECT_EQ(prefs->GetBoolArray("LockedCubes"), lockedBefore) << "level mode has no locks";
}

TEST_F(BoardSave, AFreshLevelPyramidIsSavedCubeByCubeAndFlagged) {
    LoadBoard();
    BuildAndSettle();

    // Reopening reads the stored file again, so values held only in the running store would not
    // pass.
    const std::unique_ptr<PreferenceStore> onDisk = scratch.Reopen();
    EXPECT_EQ(onDisk->GetInt("CubePowersSaved"), 1);
    const std::vector<int> current = onDisk->GetIntArray("CubeCurrentPowersLevelVersion");
    ASSERT_EQ(current.size(), 28u);
    // The bottom row starts at index 21 and is 81 times the ball counts 1, 6, 15, 20, 15, 6, 1;
    // for example 81 · 15 = 1215.
    EXPECT_EQ(std::vector<int>(current.begin() + 21, current.end()),
              (std::vector<int>{81, 486, 1215, 1620, 1215, 486, 81}));
    // The first six entries are the top three rows, which start with no power.
    EXPECT_EQ(std::vector<int>(current.begin(), current.begin() + 6), std::vector<int>(6, 0));
}

// The store file comes from outside: an array that lost entries must not be read past its end.
TEST_F(BoardSave, ASavedArrayThatLostEntriesReadsThemAsEmptyAndIsWrittenBackWhole) {
    UseEndlessMode();
    LoadBoard();
    prefs->SetBoolArray("LockedCubes", std::vector<bool>(10, false));
    // Row 4 covers indices 10 to 14 and still finds its 3s. Row 6 starts at 21, past the 20 kept
    // entries, so its powers read as 0.
    prefs->SetIntArray("CubeCurrentPowers", std::vector<int>(20, 3));
    Reload();
    BuildAndSettle();

    EXPECT_EQ(Powers(4), std::vector<int>(5, 3));
    EXPECT_EQ(Statuses(6), std::vector<Status>(7, Status::Unlocked));  // no saved power: open
    EXPECT_EQ(prefs->GetBoolArray("LockedCubes").size(), 28u);
    EXPECT_EQ(prefs->GetIntArray("CubeCurrentPowers").size(), 28u);
}
