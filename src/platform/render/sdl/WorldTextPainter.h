#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/FrameView.h"
#include "platform/render/TextMesh.h"
#include "platform/render/sdl/GeometryBatch.h"
#include "platform/render/sdl/GlyphCache.h"
#include "platform/render/sdl/TextShelves.h"

// Draws a TextMesh on the plane of its object, so a number on a cube's face leans and narrows with
// the face. Seen from behind, a text is not drawn (it would read mirrored).
//
// Each label is warped once on the CPU into a small texture of its own (smooth, with its dark
// outline) and then blitted unscaled: SDL's software renderer draws textured triangles several
// times slower than an upright blit, and the board shows 56 labels every frame. A label is warped
// again only when its text, size or slant changes; labels unseen for a while are dropped.
//
// On a GPU the labels are placed in the room the sprites' texture keeps for text (see
// TextShelves) rather than in textures of their own: the board's labels, cubes and sparkles then
// batch into one call, where a texture a label cost a call a label.
class WorldTextPainter {
public:
    WorldTextPainter(SDL_Renderer* renderer, GeometryBatch& batch, GlyphCache& glyphs)
        : renderer(renderer), batch(batch), glyphs(glyphs) {}
    // On a GPU: labels are drawn from the shelves' texture (set before the first is drawn).
    void DrawFrom(TextShelves* textShelves) { shelves = textShelves; }
    WorldTextPainter(const WorldTextPainter&) = delete;
    WorldTextPainter& operator=(const WorldTextPainter&) = delete;
    ~WorldTextPainter();

    void Draw(const TextMesh& text, const glm::mat4& model, const FrameView& view);
    // After the frame is drawn: forget labels that have not been seen for a while.
    void EndFrame();

private:
    struct Label {
        SDL_Texture* texture = nullptr;  // its own, where there are no shelves
        glm::ivec2 offset{0};            // top-left corner from the label's centre, whole pixels
        glm::ivec2 size{0};
        std::int64_t lastUsed = 0;
        // On the shelves: its pixels (ARGB8888, size.x a row), kept to be placed again when the
        // shelves start over, and where it is placed.
        std::vector<Uint32> pixels;
        glm::ivec2 shelfPosition{0};
        std::uint64_t shelfGeneration = ~std::uint64_t{0};
    };
    bool PlaceOnShelf(Label& label);
    Label MakeLabel(const GlyphCache::Line& line, const glm::mat2& toScreen, float shadow,
                    float outline);

    SDL_Renderer* renderer;
    GeometryBatch& batch;
    GlyphCache& glyphs;
    TextShelves* shelves = nullptr;
    std::unordered_map<std::string, Label> labels;
    std::int64_t frame = 0;
};
