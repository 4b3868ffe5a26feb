#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "state/BoardGeometry.h"

class CubeController;

// The pyramid of a replay board: seven rows laid out in the scene, row r with r + 1 cubes, each a
// LeaderboardCubeController whose status, powers and look the scene sets and nothing changes. It
// stands where the board's pyramid stands, so the launcher throws at the same apex.
class LeaderboardPyramid : public Component {
public:
    static constexpr int PyramidStartRowCount = BoardGeometry::rowCount;
    static constexpr int PyramidMaxRowCount = BoardGeometry::rowCount;
    static constexpr const glm::vec3& FirstCubePosition = BoardGeometry::firstCubePosition;

    void Awake() override;

    // Every cube's maxEnteredBalls: the plain Pascal numbers, with the cubes that the player's
    // damage would break lowered as on the board. No gift box multiplies a replay.
    void FindEnterBallCounts();

    std::vector<CubeController*> RowCubes(int row) const;
};
