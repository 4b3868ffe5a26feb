#pragma once

#include <vector>

#include "board/CubeStatus.h"
#include "board/PascalArithmetic.h"
#include "services/RemoteVariables.h"

// The power each play mode gives the cubes of a row from their Pascal numbers, nCr(row index,
// column): level mode grows them from the player's upgrade levels (the cube works that out), the
// endless modes multiply them by the real row the row shows. row: the row's cubes, left to right.
// A cube is anything that takes those values and a status and knows its place in the pyramid (the
// board's CubeController): the rules here need no more of it, so they stand apart from the board's
// components.
class RowPowers {
public:
    // The first colored_row_count rows come open.
    template <class Cube>
    static void LevelMode(const std::vector<Cube*>& row, int rowIndex) {
        for (int col = 0; col < static_cast<int>(row.size()); ++col) {
            Cube* cube = row[col];
            if (rowIndex < RemoteVariables::colored_row_count)
                cube->currentStatus = CubeStatus::Unlocked;
            cube->SetCubeValuesLevelVersion(PascalArithmetic::nCr(rowIndex, col));
        }
    }

    // Every cube is damageable at once: no lock comes over it.
    template <class Cube>
    static void FreeRows(const std::vector<Cube*>& row, int rowIndex, int realRowNumber) {
        for (int col = 0; col < static_cast<int>(row.size()); ++col) {
            Cube* cube = row[col];
            cube->SetCubeValues(PascalArithmetic::nCr(rowIndex, col), realRowNumber);
            cube->currentStatus = CubeStatus::CanBeDamaged;
        }
    }

    // Only the cubes the saved board holds under a lock; the others keep what they have.
    template <class Cube>
    static void Endless(const std::vector<Cube*>& row, int rowIndex, int realRowNumber,
                        const std::vector<bool>& lockedCubes) {
        for (int col = 0; col < static_cast<int>(row.size()); ++col) {
            Cube* cube = row[col];
            if (!lockedCubes[cube->indexInPyramid]) continue;
            cube->SetCubeValues(PascalArithmetic::nCr(rowIndex, col), realRowNumber);
            cube->currentStatus = CubeStatus::Locked;
        }
    }
};
