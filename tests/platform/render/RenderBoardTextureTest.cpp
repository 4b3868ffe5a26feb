#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/BoardTexture.h"

namespace {

void ExpectColor(const Color& actual, const Color& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "channel " << i;
}

// Twenty distinct columns, as many as the board's offsets step through (0.05 a row).
BoardTexture TwentyColumns() {
    std::vector<Color> columns;
    for (int k = 0; k < 20; ++k) columns.push_back({k / 19.f, 1.f - k / 19.f, 0.5f, 1.f});
    BoardTexture texture;
    texture.SetPalette(columns);
    return texture;
}

struct OffsetCase {
    glm::vec2 offset;
    int column;
    float opened;
};

// Named by the real row the offset across stands for and how far it is opened, in percent.
std::string NameOf(const OffsetCase& c) {
    const long realRow = std::lround(c.offset.x / 0.05f) + 1;
    const long openedPercent = std::lround(c.opened * 100.f);
    return "RealRow" + std::to_string(realRow) +
           (openedPercent ? "Opened" + std::to_string(openedPercent) : "");
}
void PrintTo(const OffsetCase& c, std::ostream* out) { *out << NameOf(c); }

// Offsets as the board computes them: (real row − 1) × 0.05 across, not reduced modulo 1, and
// (start − power) × 0.5 / start down.
class BoardTextureOffsets : public testing::TestWithParam<OffsetCase> {
protected:
    const BoardTexture texture = TwentyColumns();
};

TEST_P(BoardTextureOffsets, PickTheRowColourAndBlendTowardTheOpenedLook) {
    const OffsetCase c = GetParam();
    const Color untouched = texture.ColumnColor(c.column);
    const Color expected = glm::mix(untouched, BoardTexture::OpenedColor(untouched), c.opened);
    ExpectColor(texture.ColorAt(c.offset), expected);
}

INSTANTIATE_TEST_SUITE_P(
    RenderBoardTexture, BoardTextureOffsets,
    testing::Values(OffsetCase{{0.f, 0.f}, 0, 0.f},
                    OffsetCase{{0.05f * 5, 0.f}, 5, 0.f},  // 0.05 × 5 is not exact in float
                    OffsetCase{{0.05f * 19, 0.f}, 19, 0.f},
                    OffsetCase{{0.05f * 20, 0.f}, 0, 0.f},  // real row 21 wraps to the first colour
                    OffsetCase{{0.05f * 26, 0.f}, 6, 0.f}, OffsetCase{{0.05f * 3, 0.5f}, 3, 1.f},
                    OffsetCase{{0.05f * 3, 0.25f}, 3, 0.5f},
                    OffsetCase{{0.05f * 3, 0.125f}, 3, 0.25f}),
    [](const auto& info) { return NameOf(info.param); });

TEST(RenderBoardTexture, ZeroSaturationDrawsAMaterialGrey) {
    Material locked;
    locked.useBoardTexture = true;
    locked.textureOffset = {0.05f * 4, 0.f};
    locked.saturation = 0.f;
    const Color grey = TwentyColumns().SurfaceColor(locked);
    EXPECT_FLOAT_EQ(grey.r, grey.g);
    EXPECT_FLOAT_EQ(grey.g, grey.b);
}

TEST(RenderBoardTexture, WithoutAPaletteAMaterialShowsItsOwnColour) {
    Material cube;
    cube.useBoardTexture = true;
    cube.color = ColorFromHex(0x3D8BFF);
    cube.textureOffset = {0.05f * 7, 0.f};
    ExpectColor(BoardTexture().SurfaceColor(cube), cube.color);
}

}  // namespace
