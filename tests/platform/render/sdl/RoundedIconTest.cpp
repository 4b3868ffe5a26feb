#include "platform/render/sdl/RoundedIcon.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface NewFrame(int side) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888),
                   &SDL_FreeSurface);
}

Uint32& Pixel(SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x];
}

Uint32 Alpha(Uint32 argb) { return argb >> 24; }

// A 64-pixel frame shrunk four times into a 16-pixel icon with corners a quarter of its side.
class RoundedIconOfFrame : public testing::Test {
protected:
    RoundedIconOfFrame() {
        SDL_FillRect(frame.get(), nullptr, 0xFF3050A0u);
        // The frame's left half of column block 8 is white, its right half black.
        for (int y = 0; y < 64; ++y)
            for (int x = 32; x < 36; ++x)
                Pixel(frame.get(), x, y) = x < 34 ? 0xFFFFFFFF : 0xFF000000;
    }

    Surface Icon() {
        return Surface(RoundedIcon::FromFrame(frame.get(), 4, 0.25f), &SDL_FreeSurface);
    }

    Surface frame = NewFrame(64);
};

TEST_F(RoundedIconOfFrame, ShrinksBySamplesAndAveragesEachBlock) {
    Surface icon = Icon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 16);
    EXPECT_EQ(icon->h, 16);
    EXPECT_EQ(Pixel(icon.get(), 4, 8), 0xFF3050A0u);
    // Half white, half black: mid grey, where a plain shrink would keep one of the two.
    EXPECT_EQ(Pixel(icon.get(), 8, 8), 0xFF808080u);
}

TEST_F(RoundedIconOfFrame, LeavesTheCornersTransparentWithASmoothEdge) {
    Surface icon = Icon();
    ASSERT_NE(icon, nullptr);
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}})
        EXPECT_EQ(Alpha(Pixel(icon.get(), x, y)), 0u) << x << "," << y;
    // Along the edges between the corners the square is whole.
    EXPECT_EQ(Alpha(Pixel(icon.get(), 8, 0)), 255u);
    EXPECT_EQ(Alpha(Pixel(icon.get(), 0, 8)), 255u);
    // On the rounded edge a pixel is partly covered, and keeps the colour of what it covers.
    const Uint32 edge = Pixel(icon.get(), 1, 1);
    EXPECT_GT(Alpha(edge), 0u);
    EXPECT_LT(Alpha(edge), 255u);
    EXPECT_EQ(edge & 0xFFFFFFu, 0x3050A0u);
}

}  // namespace
