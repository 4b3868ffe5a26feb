#include "platform/render/sdl/TextShelves.h"

#include <algorithm>

#include "platform/render/sdl/GeometryBatch.h"

namespace {

// A texel apart: a scaled glyph's edge, rounded, never reads its neighbour.
constexpr int gap = 1;

}  // namespace

TextShelves::TextShelves(SDL_Texture* texture, SDL_Rect room, GeometryBatch& batch)
    : atlas(texture), room(room), batch(batch) {
    int w = 1, h = 1;
    if (atlas) SDL_QueryTexture(atlas, nullptr, nullptr, &w, &h);
    size = {static_cast<float>(w), static_cast<float>(h)};
}

bool TextShelves::Place(glm::ivec2 pixelSize, const void* pixels, int pitch, glm::ivec2& at) {
    if (!atlas || pixelSize.x <= 0 || pixelSize.y <= 0 || pixelSize.x > room.w ||
        pixelSize.y > room.h)
        return false;
    if (shelfX + pixelSize.x > room.w) {
        shelfX = 0;
        shelfY += shelfHeight + gap;
        shelfHeight = 0;
    }
    if (shelfY + pixelSize.y > room.h) {
        // The triangles gathered so far still name what is about to be written over.
        batch.Flush();
        shelfX = shelfY = shelfHeight = 0;
        ++startedOver;
    }
    at = {room.x + shelfX, room.y + shelfY};
    const SDL_Rect target{at.x, at.y, pixelSize.x, pixelSize.y};
    SDL_UpdateTexture(atlas, &target, pixels, pitch);
    shelfX += pixelSize.x + gap;
    shelfHeight = std::max(shelfHeight, pixelSize.y);
    return true;
}
