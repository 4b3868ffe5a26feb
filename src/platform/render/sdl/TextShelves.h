#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

class GeometryBatch;

// Room for text in a texture shared with the sprites on a GPU (see SpriteSheet::room): glyphs and
// world labels are placed in it shelf by shelf, so that a frame's text, sprites and plain colours
// are drawn from one texture, in one call, where a texture each would cost a call each.
//
// Places are never given back one by one. When the room is full it starts over: everything placed
// is let go at once, and its owners, seeing the generation change, place again what they still
// draw. Starting over first sends the triangles gathered so far, so they are drawn with the
// pixels they were gathered for.
class TextShelves {
public:
    TextShelves(SDL_Texture* texture, SDL_Rect room, GeometryBatch& batch);
    TextShelves(const TextShelves&) = delete;
    TextShelves& operator=(const TextShelves&) = delete;

    SDL_Texture* texture() const { return atlas; }
    glm::vec2 textureSize() const { return size; }
    // Writes the pixels (ARGB8888, pitch bytes a row) at a free place of that size, returned in
    // pixels of the texture; false when they would not fit an empty room.
    bool Place(glm::ivec2 pixelSize, const void* pixels, int pitch, glm::ivec2& at);
    // Changes each time the room starts over: a place from an older generation is gone.
    std::uint64_t generation() const { return startedOver; }

private:
    SDL_Texture* atlas;
    glm::vec2 size{1.f};
    SDL_Rect room;
    GeometryBatch& batch;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    std::uint64_t startedOver = 0;
    std::vector<Uint32> framedPixels;  // a place's pixels with their clear border, kept to reuse
};
