#include "platform/render/BoardTexture.h"

#include <algorithm>
#include <cmath>

namespace {

// The 20 row colours, entry k for real row k + 1 (repeating every 20 rows).
constexpr std::array<std::uint32_t, BoardTexture::columnCount> rowColors{
    0xE01F43, 0xE5363B, 0xE94E34, 0xEE652C, 0xF27D25, 0xF7941D, 0xE08248,
    0xC97073, 0xB15F9E, 0x9A4DC9, 0x833BF4, 0x7D38E0, 0x7735CC, 0x7233B9,
    0x6C30A5, 0x662D91, 0x7E2A81, 0x972772, 0xAF2562, 0xC82253};

// A tiny epsilon so that 0.05 × k, which float cannot hold exactly, still lands in column k.
constexpr float columnEpsilon = 1e-4f;

Color Grey(const Color& c, float saturation) {
    const float luminance = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const Color grey{luminance, luminance, luminance, c.a};
    return glm::mix(grey, c, saturation);
}

}  // namespace

Color BoardTexture::ColumnColor(int column) {
    const int k = ((column % columnCount) + columnCount) % columnCount;
    return ColorFromHex(rowColors[k]);
}

int BoardTexture::ColumnAt(float offsetX) {
    const float wrapped = offsetX - std::floor(offsetX + columnEpsilon);
    const int column = static_cast<int>(std::floor(wrapped * columnCount + columnEpsilon));
    return std::clamp(column, 0, columnCount - 1);
}

float BoardTexture::OpenedAmount(float offsetY) {
    // The texture repeats vertically too; its upper half is all opened look.
    const float wrapped = offsetY - std::floor(offsetY);
    return std::clamp(wrapped / 0.5f, 0.f, 1.f);
}

Color BoardTexture::OpenedColor(const Color& rowColor) {
    return glm::mix(rowColor, Color(1.f), 0.5f);
}

Color BoardTexture::ColorAt(glm::vec2 offset) {
    const Color untouched = ColumnColor(ColumnAt(offset.x));
    return glm::mix(untouched, OpenedColor(untouched), OpenedAmount(offset.y));
}

Color BoardTexture::SurfaceColor(const Material& material) {
    Color c = material.color;
    if (material.useBoardTexture) c *= ColorAt(material.textureOffset);
    if (material.saturation < 1.f) c = Grey(c, std::max(0.f, material.saturation));
    return c;
}
