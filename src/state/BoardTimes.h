#pragma once

#include "state/BoardGeometry.h"

// How long the pyramid's growth and a lock's drop take: the board runs them, and the turn and the
// hub wait for them.
struct BoardTimes {
    // One new cube, from below up into its place.
    static constexpr float cubeRisingTime = 0.075f;
    // Between the starts of the two rows of a growth: the first row is built by then.
    static constexpr float growthRowDelay = (BoardGeometry::rowCount - 1) * cubeRisingTime + 0.5f;
    // Both rows of a growth, from the start of the first to the values of the second.
    static constexpr float growthTime = (2 * BoardGeometry::rowCount - 1) * cubeRisingTime + 0.5f;
    // A lock's fall onto its newly built row.
    static constexpr float lockDownTime = 0.3f;
};
