// A glyph atlas grows as glyphs arrive; a glyph must keep its place and its pixels through every
// growth, as it would in an atlas made full size at once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/sdl/GlyphCache.h"

namespace {

struct GrowthCase {
    const char* name;
    float pixelSize;
    bool bold;
    const char* manyGlyphs;  // enough to grow the atlas, too few to fill it
    int fullSide;            // of the square the shelves wrap in at that size
};

const GrowthCase growthCases[] = {
    {"Small", 20.f, false, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 256},
    {"LargeBold", 78.f, true, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 1024},
    {"Largest", 140.f, false, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 1024},
};

std::vector<std::uint32_t> PixelsOf(const GlyphCache::Line& line,
                                    const GlyphCache::PlacedGlyph& glyph) {
    std::vector<std::uint32_t> out;
    const SDL_Surface* atlas = line.atlasPixels;
    for (int y = 0; y < static_cast<int>(glyph.size.y); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(atlas->pixels) +
            (static_cast<int>(glyph.pixelsPosition.y) + y) * atlas->pitch);
        for (int x = 0; x < static_cast<int>(glyph.size.x); ++x)
            out.push_back(row[static_cast<int>(glyph.pixelsPosition.x) + x]);
    }
    return out;
}

// Converting back to float rejects fractions. n & (n - 1) clears the lowest set bit, which leaves
// 0 for a power of two: 512 & 511 is 0, but 768 & 767 is 512. Zero would pass that test too, hence
// n > 0.
bool PowerOfTwo(float value) {
    const int n = static_cast<int>(value);
    return n > 0 && static_cast<float>(n) == value && (n & (n - 1)) == 0;
}

class RenderGlyphAtlas : public testing::TestWithParam<GrowthCase> {
protected:
    RenderGlyphAtlas()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~RenderGlyphAtlas() override {
        // The cache was built on the renderer, so it must go first. Left to the member's own
        // destructor it would go after this body, when the renderer no longer exists.
        glyphs.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // The order of these three members matters: each is initialised from the one before it.
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<GlyphCache> glyphs = std::make_unique<GlyphCache>(renderer);
};

TEST_P(RenderGlyphAtlas, AGlyphKeepsItsPlaceAndPixelsWhenTheAtlasGrows) {
    const GrowthCase& c = GetParam();
    const GlyphCache::Line before = glyphs->LayOut("8", c.pixelSize, c.bold);
    ASSERT_TRUE(glyphs->ok());
    ASSERT_EQ(before.glyphs.size(), 1u);
    const std::vector<std::uint32_t> pixels = PixelsOf(before, before.glyphs[0]);
    const glm::vec2 firstSize = before.atlasSize;

    const GlyphCache::Line many = glyphs->LayOut(c.manyGlyphs, c.pixelSize, c.bold);
    ASSERT_GT(many.atlasSize.y, firstSize.y) << "the case must make the atlas grow";
    // Both sides stay powers of two, so a texture coordinate names the same texel at any size.
    EXPECT_TRUE(PowerOfTwo(many.atlasSize.x)) << many.atlasSize.x;
    EXPECT_TRUE(PowerOfTwo(many.atlasSize.y)) << many.atlasSize.y;
    // Shelves wrap where they would in the full square, however narrow the atlas still is: a
    // shelf is left only for a glyph that would have passed the square's side on it.
    std::map<float, float> shelfEnds;    // the right end of each shelf's glyphs, by its top
    std::map<float, float> shelfStarts;  // the width of the glyph each shelf begins with
    for (const GlyphCache::PlacedGlyph& g : many.glyphs) {
        EXPECT_LT(g.pixelsPosition.x + g.size.x, c.fullSide);
        float& end = shelfEnds[g.pixelsPosition.y];
        end = std::max(end, g.pixelsPosition.x + g.size.x);
        if (g.pixelsPosition.x == 0.f) shelfStarts[g.pixelsPosition.y] = g.size.x;
    }
    ASSERT_GT(shelfEnds.size(), 1u) << "the case must fill a shelf";
    for (auto shelf = shelfEnds.begin(); std::next(shelf) != shelfEnds.end(); ++shelf)
        EXPECT_GT(shelf->second + 1 + shelfStarts[std::next(shelf)->first] + 1, c.fullSide)
            << "shelf at " << shelf->first;
    glyphs->EndFrame();

    const GlyphCache::Line after = glyphs->LayOut("8", c.pixelSize, c.bold);
    ASSERT_EQ(after.glyphs.size(), 1u);
    EXPECT_EQ(after.glyphs[0].atlasPosition, before.glyphs[0].atlasPosition);
    EXPECT_EQ(after.glyphs[0].size, before.glyphs[0].size);
    EXPECT_EQ(PixelsOf(after, after.glyphs[0]), pixels);
    EXPECT_EQ(after.atlas, many.atlas);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RenderGlyphAtlas, testing::ValuesIn(growthCases),
                         [](const testing::TestParamInfo<GrowthCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
