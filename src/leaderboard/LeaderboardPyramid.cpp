/*
 * Bridges the cubes standing in the scene and the plain values BallFlow counts with. RowCubes
 * reads one row from the transform's children, and both other methods go through it.
 * FindEnterBallCounts copies the cubes row by row into a board, has the counts worked out there
 * and writes them back to the same row and column.
 */
#include "leaderboard/LeaderboardPyramid.h"

#include <cassert>

#include "board/BallFlow.h"
#include "board/CubeController.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "state/PrefKeys.h"

void LeaderboardPyramid::Awake() {
    assert(transform().childCount() == PyramidMaxRowCount && "a replay pyramid has seven rows");
    for (int row = 0; row < PyramidMaxRowCount; ++row)
        assert(static_cast<int>(RowCubes(row).size()) == row + 1 && "row r holds r + 1 cubes");
}

void LeaderboardPyramid::FindEnterBallCounts() {
    const PreferenceStore& prefs = *world().services.prefs;
    BallFlow::Board board;
    // Widened before the addition, so two large saved ints can't overflow the sum.
    board.ballDamage = static_cast<long long>(prefs.GetInt(PrefKeys::ballDamageLevel)) +
                       prefs.GetInt(PrefKeys::extraDamage);
    for (int row = 0; row < PyramidMaxRowCount; ++row) {
        board.rows.emplace_back();
        for (const CubeController* cube : RowCubes(row))
            board.rows.back().push_back({cube->currentStatus, cube->cubePower, {}});
    }
    const BallFlow::Counts counts = BallFlow::FindEnterBallCounts(board);
    for (int row = 0; row < PyramidMaxRowCount; ++row) {
        const std::vector<CubeController*> cubes = RowCubes(row);
        for (int col = 0; col < static_cast<int>(cubes.size()); ++col)
            cubes[col]->maxEnteredBalls = counts[row][col];
    }
}

std::vector<CubeController*> LeaderboardPyramid::RowCubes(int row) const {
    std::vector<CubeController*> cubes;
    const Transform* rowTransform = transform().GetChild(row);
    // A row that doesn't exist gives an empty list.
    if (!rowTransform) return cubes;
    // Children without a CubeController are skipped, so a column is the place among the cubes, not
    // the child index.
    for (const Transform* cube : rowTransform->Children())
        if (auto* controller = cube->gameObject().GetComponent<CubeController>())
            cubes.push_back(controller);
    return cubes;
}
