#pragma once

#include <string>

#include "platform/render/sdl/GeometryBatch.h"
#include "platform/render/sdl/GlyphCache.h"
#include "platform/ui/UiElement.h"

class Image;
class SpriteRegistry;
class Text;

// Draws one laid-out UI element: its image (a sprite drawn by code, tinted, possibly part-filled)
// and then its text.
class UiPainter {
public:
    UiPainter(GeometryBatch& batch, GlyphCache& glyphs, const SpriteRegistry& sprites)
        : batch(batch), glyphs(glyphs), sprites(sprites) {}

    void Draw(const UiElement& element);
    // Appends everything the element's pixels depend on: two elements of the same bytes draw
    // the same pixels.
    static void AppendLook(const UiElement& element, std::string& bytes);

private:
    void DrawImage(const Image& image, const UiElement& element);
    void DrawText(const Text& text, const UiElement& element);
    void FillPolygon(std::vector<glm::vec2> local, const Color& color, const Image& image,
                     const UiElement& element);

    GeometryBatch& batch;
    GlyphCache& glyphs;
    const SpriteRegistry& sprites;
};
