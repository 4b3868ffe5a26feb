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

// Draws a TextMesh on the plane of its object, so a number on a cube's face leans and narrows with
// the face. Seen from behind, a text is not drawn (it would read mirrored).
//
// Each label is warped once on the CPU into a small texture of its own (smooth, with its dark
// outline) and then blitted unscaled: SDL's software renderer draws textured triangles several
// times slower than an upright blit, and the board shows 56 labels every frame. A label is warped
// again only when its text, size or slant changes; labels unseen for a while are dropped.
class WorldTextPainter {
public:
    WorldTextPainter(SDL_Renderer* renderer, GeometryBatch& batch, GlyphCache& glyphs)
        : renderer(renderer), batch(batch), glyphs(glyphs) {}
    WorldTextPainter(const WorldTextPainter&) = delete;
    WorldTextPainter& operator=(const WorldTextPainter&) = delete;
    ~WorldTextPainter();

    void Draw(const TextMesh& text, const glm::mat4& model, const FrameView& view);
    // After the frame is drawn: forget labels that have not been seen for a while.
    void EndFrame();

private:
    struct Label {
        SDL_Texture* texture = nullptr;
        glm::ivec2 offset{0};  // top-left corner from the label's centre, whole pixels
        glm::ivec2 size{0};
        std::int64_t lastUsed = 0;
    };
    Label MakeLabel(const GlyphCache::Line& line, const glm::mat2& toScreen, float shadow,
                    float outline);

    SDL_Renderer* renderer;
    GeometryBatch& batch;
    GlyphCache& glyphs;
    std::unordered_map<std::string, Label> labels;
    std::int64_t frame = 0;
};
