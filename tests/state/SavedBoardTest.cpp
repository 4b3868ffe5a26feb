/*
 * Checks how a board's cube powers and locks are written to the preference store and read back as
 * a snapshot. Each SavedBoard is bound to one mode's set of keys, and a set without a lockedCubes
 * key keeps no locks. Reopening the store shows what was really saved, not just set in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "state/BoardGeometry.h"
#include "state/SavedBoard.h"
#include "support/ScratchStore.h"

class SavedBoardTest : public ::testing::Test {
protected:
    static constexpr int cubes = BoardGeometry::cubeCount;
    ScratchStore store;
};

// Both modes run the same save, each under its own keys; only the endless board keeps locks.
TEST_F(SavedBoardTest, ASaveWritesTheGivenCubesUnderItsModesKeysAndKeepsTheOthers) {
    for (const PrefKeys::BoardKeys& keys : {PrefKeys::endlessBoard, PrefKeys::levelBoard}) {
        // Clears the endless board's locks before the second round, which expects that key to be
        // absent.
        store->DeleteAll();
        // Fills every cube with 9, so that one the save leaves alone can be told from an empty
        // one.
        store->SetIntArray(keys.startPowers, std::vector<int>(cubes, 9));
        SavedBoard(*store, keys).Save({{0, 4, 3, true}, {27, 7, 0, false}});

        const BoardSnapshot saved = SavedBoard(*store, keys).Read();
        EXPECT_EQ(saved.startPowers[0], 4) << keys.startPowers;
        EXPECT_EQ(saved.currentPowers[0], 3) << keys.currentPowers;
        EXPECT_EQ(saved.startPowers[27], 7) << keys.startPowers;
        EXPECT_EQ(saved.startPowers[1], 9) << "a cube not given keeps its saved value";
        EXPECT_EQ(store.Reopen()->GetIntArray(keys.currentPowers).size(), 28u) << "saved whole";
        const bool keepsLocks = keys.lockedCubes != nullptr;
        EXPECT_EQ(saved.lockedCubes.empty(), !keepsLocks);
        if (keepsLocks) {
            EXPECT_TRUE(saved.lockedCubes[0]);
        }
        EXPECT_EQ(store->HasKey(PrefKeys::endlessBoard.lockedCubes), keepsLocks);
    }
}

TEST_F(SavedBoardTest, LocksAreSavedOnTheirOwnAndARowLocksByItsIndicesAlone) {
    SavedBoard board(*store, PrefKeys::endlessBoard);
    // The powers of 100 are there to be ignored: only the lock of cube 3 may reach the store.
    board.SaveLocks({{3, 100, 100, true}});
    board.LockRow(6);

    std::vector<bool> expected(cubes, false);
    expected[3] = true;
    // Row 6 is the last one, so its cubes run to the end of the array.
    std::fill(expected.begin() + BoardGeometry::FirstIndexOfRow(6), expected.end(), true);
    EXPECT_EQ(store.Reopen()->GetBoolArray(PrefKeys::endlessBoard.lockedCubes), expected);
    EXPECT_FALSE(store->HasKey(PrefKeys::endlessBoard.startPowers)) << "the powers are untouched";
}

// The store file comes from outside: an array that lost entries must not be read past its end.
TEST_F(SavedBoardTest, AnArrayThatLostEntriesReadsThemAsEmpty) {
    // Two powers and one lock stand in for 28; the read must fill up the rest with 0 and false.
    store->SetIntArray(PrefKeys::endlessBoard.currentPowers, {5, 6});
    store->SetBoolArray(PrefKeys::endlessBoard.lockedCubes, {true});
    const BoardSnapshot saved = SavedBoard(*store, PrefKeys::endlessBoard).Read();
    EXPECT_EQ(saved.currentPowers.size(), 28u);
    EXPECT_EQ(saved.currentPowers[1], 6);
    EXPECT_EQ(saved.currentPowers[2], 0);
    EXPECT_EQ(saved.startPowers, std::vector<int>(cubes, 0));
    EXPECT_EQ(saved.lockedCubes.size(), 28u);
    EXPECT_FALSE(saved.lockedCubes[27]);
}
