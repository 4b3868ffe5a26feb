#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"

// What a mesh is drawn with. The board's texture is made from the palette the game registers: one
// colour column per entry, each with an untouched look in its lower half and an opened look in its
// upper half, so the horizontal offset picks the column colour and the vertical offset (0 → 0.5)
// the damage look (see BoardTexture).
struct Material {
    Color color{1.f};
    glm::vec2 textureOffset{0.f};
    bool useBoardTexture = false;  // false: plain colour
    float saturation = 1.f;        // 0: grey, the look of a cube under its lock
    float glow = 0.f;              // 0..1: a soft halo around spheres (balls)
};
