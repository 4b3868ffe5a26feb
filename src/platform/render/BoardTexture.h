#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Material.h"

// The cube texture of a board: one colour column per entry of the palette the game registers at
// start, each with an untouched half (solid, saturated) and an opened half (bright, glassy,
// light). A material's texture offset picks a column with x (1 / n of the width a column, for n
// columns) and blends between the halves with y (0 untouched, 0.5 opened). Colours are computed
// straight from the offset: sampling a real texture would only add blur. Until a palette is set
// the texture is one white column, so a material shows its own colour.
class BoardTexture {
public:
    BoardTexture();

    // The columns, left to right; an empty palette is the white column.
    void SetPalette(std::vector<Color> columns);
    int columnCount() const { return static_cast<int>(palette.size()); }

    // The colour of a column; column numbers wrap around, as a texture repeats.
    Color ColumnColor(int column) const;
    // Which column an offset selects; offsets of 1 and more wrap around, as a texture repeats.
    int ColumnAt(float offsetX) const;
    // How far the look has gone from untouched (0) to opened (1) for a vertical offset.
    static float OpenedAmount(float offsetY);
    // The unlit colour the texture shows at that offset.
    Color ColorAt(glm::vec2 offset) const;
    // The opened look of a column colour: lifted halfway to white (the painter adds the glassy
    // edges).
    static Color OpenedColor(const Color& columnColor);
    // The colour a material shows before light: this texture or its plain colour, then its
    // saturation.
    Color SurfaceColor(const Material& material) const;

private:
    std::vector<Color> palette;
};
