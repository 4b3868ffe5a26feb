#pragma once

#include <vector>

class CubeController;

// The power each play mode gives the cubes of a row from their Pascal numbers, nCr(row index,
// column): level mode grows them from the player's upgrade levels (the cube works that out), the
// endless modes multiply them by the real row the row shows. row: the row's cubes, left to right.
class RowPowers {
public:
    // The first colored_row_count rows come open.
    static void LevelMode(const std::vector<CubeController*>& row, int rowIndex);
    // Every cube is damageable at once: no lock comes over it.
    static void FreeRows(const std::vector<CubeController*>& row, int rowIndex, int realRowNumber);
    // Only the cubes the saved board holds under a lock; the others keep what they have.
    static void Endless(const std::vector<CubeController*>& row, int rowIndex, int realRowNumber,
                        const std::vector<bool>& lockedCubes);
};
