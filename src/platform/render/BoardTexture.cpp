/*
 * Works out a material's unlit colour by arithmetic: the offset's x picks a palette column, its y
 * blends that towards white, and SurfaceColor multiplies the result into the material's colour
 * before fading it to grey. The constructor and SetPalette both keep at least one column, which
 * the modulo and the clamp rely on.
 */
#include "platform/render/BoardTexture.h"

#include <algorithm>
#include <cmath>

namespace {

// A tiny epsilon so that k / n, which float cannot always hold exactly (0.05 × k), still lands in
// column k.
constexpr float columnEpsilon = 1e-4f;

Color Grey(const Color& c, float saturation) {
    const float luminance = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const Color grey{luminance, luminance, luminance, c.a};
    return glm::mix(grey, c, saturation);
}

}  // namespace

BoardTexture::BoardTexture() : palette{Color(1.f)} {}

void BoardTexture::SetPalette(std::vector<Color> columns) {
    palette = columns.empty() ? std::vector<Color>{Color(1.f)} : std::move(columns);
}

Color BoardTexture::ColumnColor(int column) const {
    const int n = columnCount();
    // C++ remainders keep the sign, hence the second modulo: with 20 columns, -1 stays -1, then
    // becomes 19.
    return palette[((column % n) + n) % n];
}

int BoardTexture::ColumnAt(float offsetX) const {
    // The epsilon makes an offset just short of 1 wrap as well: 0.99995 becomes -0.00005, which
    // the clamp puts in column 0.
    const float wrapped = offsetX - std::floor(offsetX + columnEpsilon);
    const int column = static_cast<int>(std::floor(wrapped * columnCount() + columnEpsilon));
    return std::clamp(column, 0, columnCount() - 1);
}

float BoardTexture::OpenedAmount(float offsetY) {
    // The texture repeats vertically too; its upper half is all opened look.
    const float wrapped = offsetY - std::floor(offsetY);
    return std::clamp(wrapped / 0.5f, 0.f, 1.f);
}

Color BoardTexture::OpenedColor(const Color& columnColor) {
    return glm::mix(columnColor, Color(1.f), 0.5f);
}

Color BoardTexture::ColorAt(glm::vec2 offset) const {
    const Color untouched = ColumnColor(ColumnAt(offset.x));
    return glm::mix(untouched, OpenedColor(untouched), OpenedAmount(offset.y));
}

Color BoardTexture::SurfaceColor(const Material& material) const {
    Color c = material.color;
    if (material.useBoardTexture) c *= ColorAt(material.textureOffset);
    if (material.saturation < 1.f) c = Grey(c, std::max(0.f, material.saturation));
    return c;
}
