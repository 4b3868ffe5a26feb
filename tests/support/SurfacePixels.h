#pragma once

#include <SDL.h>

#include <vector>

// A surface's ARGB8888 pixels row after row, without the padding at the end of each row: two
// pictures compare equal exactly when their pixels do.
inline std::vector<Uint32> SurfacePixels(const SDL_Surface* surface) {
    std::vector<Uint32> pixels;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        pixels.insert(pixels.end(), row, row + surface->w);
    }
    return pixels;
}
