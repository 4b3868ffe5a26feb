#pragma once

#include <vector>

#include "state/PrefKeys.h"

class PreferenceStore;

// What the board keeps of one cube between launches.
struct SavedCube {
    int index;  // the cube's indexInPyramid: its entry in the saved arrays
    int startPower;
    int currentPower;
    bool locked;  // under a lock; a board without locks does not keep it
};

// The saved arrays of one board, one entry per cube of the shown rows.
struct BoardSnapshot {
    std::vector<int> startPowers;
    std::vector<int> currentPowers;
    std::vector<bool> lockedCubes;  // empty for a board without locks
};

// One play mode's saved board in the preference store: the same body for every mode, named by
// its keys. The store file comes from outside the game: an array that lost entries reads them as
// 0 (open) or false (not locked) instead of being indexed past its end, and is written back
// whole.
class SavedBoard {
public:
    SavedBoard(PreferenceStore& prefs, const PrefKeys::BoardKeys& keys);

    BoardSnapshot Read() const;
    // Only which cubes are under a lock, of a board that keeps locks.
    std::vector<bool> LockedCubes() const;
    // Writes the values of these cubes, their locks too where the board keeps locks, and saves.
    // The entries of other cubes keep their saved values.
    void Save(const std::vector<SavedCube>& cubes);
    // Writes only whether these cubes are under a lock, and saves.
    void SaveLocks(const std::vector<SavedCube>& cubes);
    // Puts every cube of a row under a lock by index arithmetic alone, and saves: the row may be
    // empty, waiting to be rebuilt.
    void LockRow(int rowIndex);

private:
    std::vector<int> ReadInts(const char* key) const;
    std::vector<bool> ReadBools(const char* key) const;

    PreferenceStore& prefs;
    PrefKeys::BoardKeys keys;
};
