#pragma once

#include <array>
#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/render/Material.h"

// The cube texture of the board, made at start: 20 row-colour columns, each with an untouched half
// (solid, saturated) and an opened half (bright, glassy, light). A material's texture offset picks
// a column with x (0.05 a column) and blends between the halves with y (0 untouched, 0.5 opened).
// Colours are computed straight from the offset: sampling a real texture would only add blur.
class BoardTexture {
public:
    static constexpr int columnCount = 20;
    static constexpr float columnWidth = 0.05f;

    // The row colour of column k (0..19), as the board's rows wear it.
    static Color ColumnColor(int column);
    // Which column an offset selects; offsets of 1 and more wrap around, as a texture repeats.
    static int ColumnAt(float offsetX);
    // How far the look has gone from untouched (0) to opened (1) for a vertical offset.
    static float OpenedAmount(float offsetY);
    // The unlit colour the board texture shows at that offset.
    static Color ColorAt(glm::vec2 offset);
    // The opened look of a row colour: lifted halfway to white (the painter adds the glassy edges).
    static Color OpenedColor(const Color& rowColor);
    // The colour a material shows before light: this texture or its plain colour, then its
    // saturation.
    static Color SurfaceColor(const Material& material);
};
