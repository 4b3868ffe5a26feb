#pragma once

#include <optional>
#include <vector>

#include "probe/BoardView.h"
#include "probe/Finger.h"

// The driver's `tap cube` and `tap lock`, as a finger gives them, at the points the board's view
// shows.

// A tap on the cube (or the gift box on it) at that place: false when no such cube shows.
inline bool TapCube(Finger& finger, int row, int col) {
    const std::vector<BoardView::Row> rows = BoardView().Rows();
    if (row >= static_cast<int>(rows.size()) || col >= static_cast<int>(rows[row].cubes.size()))
        return false;
    const BoardView::Cube& cube = rows[row].cubes[col];
    return cube.shown && finger.Tap(cube.position);
}

// A tap on the middle of the lock's button: false when no such lock shows one.
inline bool TapLock(Finger& finger, int row, int index) {
    const std::optional<BoardView::Lock> lock = BoardView().LockAt(row, index);
    return lock && lock->buttonShown && lock->target && finger.Tap(*lock->target);
}
