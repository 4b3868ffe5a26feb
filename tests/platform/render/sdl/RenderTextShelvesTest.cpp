// On a GPU glyphs are drawn from shelves in the sprites' texture, which start over when full. Lines
// laid out together are drawn together: none of them may name a place from before the shelves
// last started over, or its glyphs would be drawn from pixels written over since.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/sdl/GeometryBatch.h"
#include "platform/render/sdl/GlyphCache.h"
#include "platform/render/sdl/SpriteSheet.h"
#include "platform/render/sdl/TextShelves.h"

namespace {

std::vector<glm::vec2> Places(const GlyphCache::Line& line) {
    std::vector<glm::vec2> out;
    for (const GlyphCache::PlacedGlyph& g : line.glyphs) out.push_back(g.atlasPosition);
    return out;
}

class RenderTextShelves : public testing::Test {
protected:
    RenderTextShelves()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {
        sheet = std::make_unique<SpriteSheet>(renderer, 100);
        batch = std::make_unique<GeometryBatch>(renderer);
        // Room for two shelves of the lines' glyphs: the shelves start over every few lines.
        SDL_Rect room = sheet->room();
        room.h = 100;
        shelves = std::make_unique<TextShelves>(sheet->texture(), room, *batch);
        glyphs = std::make_unique<GlyphCache>(renderer);
        glyphs->DrawFrom(shelves.get());
    }
    ~RenderTextShelves() override {
        glyphs.reset();
        shelves.reset();
        batch.reset();
        sheet.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<SpriteSheet> sheet;
    std::unique_ptr<GeometryBatch> batch;
    std::unique_ptr<TextShelves> shelves;
    std::unique_ptr<GlyphCache> glyphs;
};

TEST_F(RenderTextShelves, LinesLaidOutTogetherAreAllPlacedSinceTheShelvesLastStartedOver) {
    const std::vector<std::string> lines = {"0123456789", "ABCDEFGHIJKLMNOP", "QRSTUVWXYZ"};
    const std::string filler = "abcdefghijklmnopqrstuvwxyz";
    int checked = 0;
    for (int round = 0; round < 60; ++round) {
        // Other text of other sizes fills the shelves by different amounts each round.
        glyphs->LayOut(filler.substr(0, 3 + round % 20), 24.f + 4.f * (round % 9), round % 2);
        const std::vector<GlyphCache::Line> laidOut = glyphs->LayOutLines(lines, 40.f, true);
        ASSERT_TRUE(glyphs->ok());
        ASSERT_EQ(laidOut.size(), lines.size());
        // A line whose glyphs are all placed now is laid out again where it is; one placed before
        // the shelves started over would be placed anew. A start over while checking proves
        // nothing either way.
        const std::uint64_t generation = shelves->generation();
        std::vector<std::vector<glm::vec2>> again;
        for (const std::string& line : lines)
            again.push_back(Places(glyphs->LayOut(line, 40.f, true)));
        if (shelves->generation() != generation) continue;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(Places(laidOut[i]), again[i]) << "line " << i << ", round " << round;
        ++checked;
    }
    EXPECT_GT(shelves->generation(), 5u) << "the shelves must start over along the way";
    EXPECT_GT(checked, 10);
}

// A scaled glyph's edge may read a texel past its place: after a start over that texel must be
// clear, not what was placed there before.
TEST_F(RenderTextShelves, APlaceAfterAStartOverHasAClearTexelAllRound) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 64, 64);
    ASSERT_NE(texture, nullptr);
    TextShelves small(texture, {0, 0, 64, 40}, *batch);
    const std::vector<Uint32> opaque(30 * 30, 0xFFFFFFFFu);
    glm::ivec2 at{0};
    while (small.generation() == 0) ASSERT_TRUE(small.Place({30, 30}, opaque.data(), 30 * 4, at));
    ASSERT_TRUE(small.Place({10, 10}, opaque.data(), 30 * 4, at));
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(texture, nullptr, &pixels, &pitch), 0);
    // Outside the texture counts as clear.
    const auto texel = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= 64 || y >= 64) return 0u;
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch)[x];
    };
    for (int i = -1; i <= 10; ++i) {
        EXPECT_EQ(texel(at.x + i, at.y - 1), 0u) << "above, " << i;
        EXPECT_EQ(texel(at.x + i, at.y + 10), 0u) << "below, " << i;
        EXPECT_EQ(texel(at.x - 1, at.y + i), 0u) << "left, " << i;
        EXPECT_EQ(texel(at.x + 10, at.y + i), 0u) << "right, " << i;
    }
    EXPECT_EQ(texel(at.x, at.y), 0xFFFFFFFFu);
    SDL_UnlockTexture(texture);
    SDL_DestroyTexture(texture);
}

}  // namespace
