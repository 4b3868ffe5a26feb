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
        // Room for a few shelves of glyphs: the shelves start over every few lines.
        sheet = std::make_unique<SpriteSheet>(renderer, 100);
        batch = std::make_unique<GeometryBatch>(renderer);
        shelves = std::make_unique<TextShelves>(sheet->texture(), sheet->room(), *batch);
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

}  // namespace
