#include "platform/render/sdl/TextShelves.h"

#include <algorithm>
#include <cstring>

#include "platform/render/sdl/GeometryBatch.h"

namespace {

// Clear texels round each place (see Place).
constexpr int border = 1;

}  // namespace

TextShelves::TextShelves(SDL_Texture* texture, SDL_Rect room, GeometryBatch& batch)
    : atlas(texture), room(room), batch(batch) {
    int w = 1, h = 1;
    if (atlas) SDL_QueryTexture(atlas, nullptr, nullptr, &w, &h);
    size = {static_cast<float>(w), static_cast<float>(h)};
}

bool TextShelves::Place(glm::ivec2 pixelSize, const void* pixels, int pitch, glm::ivec2& at) {
    // Each place has a clear texel all round: a scaled glyph's edge, rounded, may read one texel
    // past its own, and after a start over that texel would hold what was placed there before.
    const glm::ivec2 framed = pixelSize + 2 * border;
    if (!atlas || pixelSize.x <= 0 || pixelSize.y <= 0 || framed.x > room.w || framed.y > room.h)
        return false;
    if (shelfX + framed.x > room.w) {
        shelfX = 0;
        shelfY += shelfHeight;
        shelfHeight = 0;
    }
    if (shelfY + framed.y > room.h) {
        // The triangles gathered so far still name what is about to be written over: they are
        // drawn first.
        batch.DrawQueued();
        shelfX = shelfY = shelfHeight = 0;
        ++startedOver;
    }
    framedPixels.assign(static_cast<std::size_t>(framed.x) * framed.y, 0);
    for (int y = 0; y < pixelSize.y; ++y)
        std::memcpy(
            framedPixels.data() + static_cast<std::size_t>(y + border) * framed.x + border,
            static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
            static_cast<std::size_t>(pixelSize.x) * 4);
    const SDL_Rect target{room.x + shelfX, room.y + shelfY, framed.x, framed.y};
    SDL_UpdateTexture(atlas, &target, framedPixels.data(), framed.x * 4);
    at = {target.x + border, target.y + border};
    shelfX += framed.x;
    shelfHeight = std::max(shelfHeight, framed.y);
    return true;
}
