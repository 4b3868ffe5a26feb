// Balls are blended into an offscreen output without SDL; the bytes must be the ones SDL's own
// blit of the same sprite gives, wherever the sprite lands and whatever it lands on.
#include "platform/render/sdl/SpriteBlend.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/SurfacePixels.h"

namespace {

// Compares SpriteBlend byte for byte with SDL_BlitSurface, first for plain blending at many
// placements, then for tinted blending. The sprite and output patterns depend only on size and
// position, so both blends start from equal pixels and a difference can only come from the
// drawing. Each test fills a row table with RowsInUse, hands it to the blend together with the
// same sprite, and reads both outputs back through SurfacePixels.
constexpr int outputWidth = 37, outputHeight = 23;

struct Placement {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    std::string name;
    int size;
    // The top left corner in output pixels, negative over the left or top edge: size 11 at x -6
    // leaves 5 columns visible.
    int x, y;
};

void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.name; }

// Every alpha from clear to opaque appears, over every kind of pixel below.
std::vector<Uint32> Sprite(int size) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(size) * size);
    for (int i = 0; i < size * size; ++i) {
        // The test for 5 comes first, so pixel 35 is clear although 7 divides it too. Clear pixels
        // keep their colour bits, which must not leak into the output.
        const Uint32 alpha = i % 5 == 0 ? 0u : i % 7 == 0 ? 255u : (i * 37u) % 256u;
        pixels[i] =
            alpha << 24 | ((i * 91u) % 256u) << 16 | ((i * 13u) % 256u) << 8 | ((255u - i) % 256u);
    }
    return pixels;
}

SDL_Surface* Output() {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < outputHeight; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        // The colour sum reaches 494, and from 255 on its product needs more than 24 bits; the
        // remainder keeps that out of the alpha byte.
        for (int x = 0; x < outputWidth; ++x)
            row[x] = static_cast<Uint32>((x * 53 + y * 29) % 256) << 24 |
                     static_cast<Uint32>(x * 7 + y * 11) * 0x010203u % 0x1000000u;
    }
    return surface;
}

class SpriteBlendLikeSdl : public testing::TestWithParam<Placement> {};

TEST_P(SpriteBlendLikeSdl, GivesTheBytesOfSdlsBlit) {
    if (!SpriteBlend::Available()) GTEST_SKIP() << "this build leaves sprites to SDL";
    const Placement& p = GetParam();
    std::vector<Uint32> sprite = Sprite(p.size);
    // The surface borrows the vector's memory, so the vector must outlive it; freeing the surface
    // leaves the pixels alone.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(sprite.data(), p.size, p.size, 32,
                                                             p.size * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_Surface* bySdl = Output();
    // SDL writes the clipped rectangle back into this, so the other blend takes its position from
    // the placement.
    SDL_Rect at{p.x, p.y, p.size, p.size};
    ASSERT_EQ(SDL_BlitSurface(source, nullptr, bySdl, &at), 0) << SDL_GetError();
    SDL_Surface* ours = Output();
    std::vector<std::uint16_t> rows;
    SpriteBlend::RowsInUse(sprite.data(), p.size, p.size, p.size, rows);
    SpriteBlend::Blend(sprite.data(), p.size, p.size, p.size, rows.data(), ours, p.x, p.y);
    const std::vector<Uint32> mine = SurfacePixels(ours), sdls = SurfacePixels(bySdl);
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (mine[i] == sdls[i]) continue;
        // The index runs row by row: 40 is pixel (3, 1) in a row of 37.
        ADD_FAILURE() << "pixel (" << i % outputWidth << ", " << i / outputWidth << ") is 0x"
                      << std::hex << mine[i] << ", SDL gives 0x" << sdls[i];
        break;
    }
    SDL_FreeSurface(ours);
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(source);
}

// Sizes around the four pixels blended at once, and every edge the sprite may hang over.
const Placement placements[] = {
    {"OnePixel", 1, 4, 5},
    {"ThreeAcrossNoFullGroup", 3, 10, 2},
    {"FiveAcrossAGroupAndOne", 5, 0, 0},
    {"WideInside", 17, 9, 3},
    {"OverTheLeftEdge", 11, -6, 4},
    {"OverTheTopEdge", 11, 8, -7},
    {"OverTheRightEdge", 13, 30, 6},
    {"OverTheBottomEdge", 13, 12, 18},
    {"OverTheWholeOutput", 45, -4, -11},
    {"EntirelyOutside", 6, 40, 2},
};

INSTANTIATE_TEST_SUITE_P(Placements, SpriteBlendLikeSdl, testing::ValuesIn(placements),
                         [](const testing::TestParamInfo<Placement>& info) {
                             return info.param.name;
                         });

// A tinted sprite (a sparkle in the effect's colour) must give the bytes of SDL's blit of the same
// sprite with that colour and alpha modulation.
TEST(SpriteBlendTinted, GivesTheBytesOfSdlsModulatedBlit) {
    // Cuts two edges at once: 3 columns on the left, and 3 rows below, since 9 + 17 passes 23.
    const int size = 17, x = -3, y = 9;
    std::vector<Uint32> sprite = Sprite(size);
    std::vector<std::uint16_t> rows;
    // The table is built once, from the untinted sprite, and serves every tint.
    SpriteBlend::RowsInUse(sprite.data(), size, size, size, rows);
    for (const SDL_Color tint : {SDL_Color{255, 255, 255, 128}, SDL_Color{255, 214, 80, 255},
                                 SDL_Color{40, 200, 255, 77}, SDL_Color{0, 0, 0, 1}}) {
        // A new surface for each tint, so no modulation carries over from the one before.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            sprite.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(source, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(source, tint.a);
        SDL_Surface* bySdl = Output();
        SDL_Rect at{x, y, size, size};
        ASSERT_EQ(SDL_BlitSurface(source, nullptr, bySdl, &at), 0) << SDL_GetError();
        SDL_Surface* ours = Output();
        SpriteBlend::BlendTinted(sprite.data(), size, size, size, rows.data(), tint, ours, x, y);
        EXPECT_EQ(SurfacePixels(ours), SurfacePixels(bySdl))
            << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << ","
            << int(tint.a);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(source);
    }
}

}  // namespace
