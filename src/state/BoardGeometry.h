#pragma once

#include <glm/glm.hpp>

// Where the pyramid's cubes stand and how many the board shows: the pyramid builds by it, and the
// locks, the launcher, the balls and the saved board's arrays agree with it.
struct BoardGeometry {
    // The rows shown at once; an endless pyramid taller than that shows its last rows.
    static constexpr int rowCount = 7;
    // The real rows of a new player's pyramid.
    static constexpr int startRowCount = 7;
    // The cubes of the shown rows: one entry each in the saved board's arrays.
    static constexpr int cubeCount = rowCount * (rowCount + 1) / 2;
    // The entry of the first cube of row index r in the saved arrays.
    static constexpr int FirstIndexOfRow(int rowIndex) { return rowIndex * (rowIndex + 1) / 2; }

    // One row step above the apex: where the launcher throws its balls.
    static inline const glm::vec3 firstCubePosition{0.f, 6.61f, 11.09f};
    // Neighbouring cubes of a row stand xDistance apart; each row stands yDistance lower and
    // zDistance nearer than the row above it. xDistance is twice zDistance, so a ball that jumps
    // half a cube sideways and one row nearer lands on a cube below.
    static constexpr float xDistance = 1.372792f;
    static constexpr float yDistance = 0.970711f;
    static constexpr float zDistance = 0.686396f;

    // The place of a cube of row rowNumber (1-based), offset cubes right of the row's centre.
    // World coordinates: they hold after the pyramid has risen, since a rise moves the kept rows
    // up by exactly two row steps.
    static glm::vec3 CubePlace(int rowNumber, float offset) {
        return {xDistance * offset, firstCubePosition.y - yDistance * rowNumber,
                firstCubePosition.z - zDistance * rowNumber};
    }
};
