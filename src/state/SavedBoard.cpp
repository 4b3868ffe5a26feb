/*
 * Turns a play mode's stored arrays into a snapshot and writes changed cubes back into them. Every
 * read passes through Padded, so the cube indexes used by the writers always find an entry. Each
 * writer reads the stored arrays, changes its own entries, sets whole arrays and then saves the
 * store. A null lockedCubes key marks a board without locks, for which Read and Save skip the lock
 * array.
 */
#include "state/SavedBoard.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>
#include <string_view>

#include "platform/prefs/PreferenceStore.h"
#include "state/BoardGeometry.h"

namespace {

template <class Entries>
Entries Padded(Entries entries, std::string_view key) {
    // Only short arrays change; a longer one keeps its extra entries, which later writes carry
    // along.
    if (static_cast<int>(entries.size()) >= BoardGeometry::cubeCount) return entries;
    spdlog::warn(
        "Saved board array \"{}\" holds {} entries, not {}; the missing ones read as empty", key,
        entries.size(), BoardGeometry::cubeCount);
    entries.resize(BoardGeometry::cubeCount);
    return entries;
}

void AssertInBoard(const SavedCube& cube) {
    assert(cube.index >= 0 && cube.index < BoardGeometry::cubeCount && "a cube of the shown rows");
    (void)cube;
}

}  // namespace

SavedBoard::SavedBoard(PreferenceStore& prefs, const PrefKeys::BoardKeys& keys)
    : prefs(prefs), keys(keys) {}

std::vector<int> SavedBoard::ReadInts(const char* key) const {
    return Padded(prefs.GetIntArray(key), key);
}

std::vector<bool> SavedBoard::ReadBools(const char* key) const {
    return Padded(prefs.GetBoolArray(key), key);
}

BoardSnapshot SavedBoard::Read() const {
    BoardSnapshot saved{ReadInts(keys.startPowers), ReadInts(keys.currentPowers), {}};
    if (keys.lockedCubes) saved.lockedCubes = ReadBools(keys.lockedCubes);
    return saved;
}

std::vector<bool> SavedBoard::LockedCubes() const {
    assert(keys.lockedCubes && "a board that keeps locks");
    return ReadBools(keys.lockedCubes);
}

void SavedBoard::Save(const std::vector<SavedCube>& cubes) {
    // Starts from the stored arrays because the store takes whole arrays: cubes not passed in
    // would otherwise lose their values.
    BoardSnapshot saved = Read();
    for (const SavedCube& cube : cubes) {
        AssertInBoard(cube);
        saved.startPowers[cube.index] = cube.startPower;
        saved.currentPowers[cube.index] = cube.currentPower;
        if (keys.lockedCubes) saved.lockedCubes[cube.index] = cube.locked;
    }
    prefs.SetIntArray(keys.startPowers, saved.startPowers);
    prefs.SetIntArray(keys.currentPowers, saved.currentPowers);
    if (keys.lockedCubes) prefs.SetBoolArray(keys.lockedCubes, saved.lockedCubes);
    prefs.Save();
}

void SavedBoard::SaveLocks(const std::vector<SavedCube>& cubes) {
    // Powers are left alone here, so unsaved power changes stay out of the store.
    std::vector<bool> locked = LockedCubes();
    for (const SavedCube& cube : cubes) {
        AssertInBoard(cube);
        locked[cube.index] = cube.locked;
    }
    prefs.SetBoolArray(keys.lockedCubes, locked);
    prefs.Save();
}

void SavedBoard::LockRow(int rowIndex) {
    std::vector<bool> locked = LockedCubes();
    const int first = BoardGeometry::FirstIndexOfRow(rowIndex);
    // Row index r holds r + 1 cubes: for 5, first is 15 and entries 15 to 20 are locked. rowIndex
    // must be from 0 to rowCount - 1, or the fill leaves the board.
    std::fill(locked.begin() + first, locked.begin() + first + rowIndex + 1, true);
    prefs.SetBoolArray(keys.lockedCubes, locked);
    prefs.Save();
}
