#include <gtest/gtest.h>

#include "platform/render/BoardTexture.h"

namespace {

void ExpectColor(const Color& actual, const Color& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "channel " << i;
}

struct OffsetCase {
    glm::vec2 offset;
    int column;
    float opened;
};

// Offsets as the board computes them: (real row − 1) × 0.05 across, not reduced modulo 1, and
// (start − power) × 0.5 / start down.
class BoardTextureOffsets : public testing::TestWithParam<OffsetCase> {};

TEST_P(BoardTextureOffsets, PickTheRowColourAndBlendTowardTheOpenedLook) {
    const OffsetCase c = GetParam();
    const Color untouched = BoardTexture::ColumnColor(c.column);
    const Color expected = glm::mix(untouched, BoardTexture::OpenedColor(untouched), c.opened);
    ExpectColor(BoardTexture::ColorAt(c.offset), expected);
}

INSTANTIATE_TEST_SUITE_P(
    RenderBoardTexture, BoardTextureOffsets,
    testing::Values(OffsetCase{{0.f, 0.f}, 0, 0.f},
                    OffsetCase{{0.05f * 5, 0.f}, 5, 0.f},  // 0.05 × 5 is not exact in float
                    OffsetCase{{0.05f * 19, 0.f}, 19, 0.f},
                    OffsetCase{{0.05f * 20, 0.f}, 0, 0.f},  // real row 21 wraps to the first colour
                    OffsetCase{{0.05f * 26, 0.f}, 6, 0.f}, OffsetCase{{0.05f * 3, 0.5f}, 3, 1.f},
                    OffsetCase{{0.05f * 3, 0.25f}, 3, 0.5f},
                    OffsetCase{{0.05f * 3, 0.125f}, 3, 0.25f}));

TEST(RenderBoardTexture, ColumnsHoldTheRowColourTable) {
    ExpectColor(BoardTexture::ColumnColor(0), {224 / 255.f, 31 / 255.f, 67 / 255.f, 1.f});
    ExpectColor(BoardTexture::ColumnColor(10), {131 / 255.f, 59 / 255.f, 244 / 255.f, 1.f});
    ExpectColor(BoardTexture::ColumnColor(19), {200 / 255.f, 34 / 255.f, 83 / 255.f, 1.f});
}

TEST(RenderBoardTexture, OpenedLookIsLighterThanTheUntouchedOne) {
    for (int column = 0; column < BoardTexture::columnCount; ++column) {
        const Color untouched = BoardTexture::ColumnColor(column);
        const Color opened = BoardTexture::OpenedColor(untouched);
        EXPECT_GT(opened.r + opened.g + opened.b, untouched.r + untouched.g + untouched.b + 0.6f)
            << column;
    }
}

TEST(RenderBoardTexture, ZeroSaturationDrawsAMaterialGrey) {
    Material locked;
    locked.useBoardTexture = true;
    locked.textureOffset = {0.05f * 4, 0.f};
    locked.saturation = 0.f;
    const Color grey = BoardTexture::SurfaceColor(locked);
    EXPECT_FLOAT_EQ(grey.r, grey.g);
    EXPECT_FLOAT_EQ(grey.g, grey.b);
}

}  // namespace
