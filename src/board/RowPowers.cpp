/*
 * Walks a row from left to right, takes each cube's Pascal number from its column and hands it to
 * the cube to work its power out. The modes differ in whether the real row goes along and in the
 * status they set.
 */
#include "board/RowPowers.h"

#include "board/CubeController.h"
#include "board/PascalArithmetic.h"
#include "services/RemoteVariables.h"

using Status = CubeController::Status;

void RowPowers::LevelMode(const std::vector<CubeController*>& row, int rowIndex) {
    for (int col = 0; col < static_cast<int>(row.size()); ++col) {
        CubeController* cube = row[col];
        // With a count of 3, row indices 0 to 2 open; later rows keep their status.
        if (rowIndex < RemoteVariables::colored_row_count) cube->currentStatus = Status::Unlocked;
        cube->SetCubeValuesLevelVersion(PascalArithmetic::nCr(rowIndex, col));
    }
}

void RowPowers::FreeRows(const std::vector<CubeController*>& row, int rowIndex, int realRowNumber) {
    for (int col = 0; col < static_cast<int>(row.size()); ++col) {
        CubeController* cube = row[col];
        cube->SetCubeValues(PascalArithmetic::nCr(rowIndex, col), realRowNumber);
        cube->currentStatus = Status::CanBeDamaged;
    }
}

void RowPowers::Endless(const std::vector<CubeController*>& row, int rowIndex, int realRowNumber,
                        const std::vector<bool>& lockedCubes) {
    for (int col = 0; col < static_cast<int>(row.size()); ++col) {
        CubeController* cube = row[col];
        // The lock array is addressed by place in the whole pyramid, not by column, so
        // indexInPyramid must be up to date here.
        if (!lockedCubes[cube->indexInPyramid]) continue;
        cube->SetCubeValues(PascalArithmetic::nCr(rowIndex, col), realRowNumber);
        cube->currentStatus = Status::Locked;
    }
}
