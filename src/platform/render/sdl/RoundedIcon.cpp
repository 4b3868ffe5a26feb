#include "platform/render/sdl/RoundedIcon.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Whether the centre of frame pixel (x, y) lies inside the square of that side with corners of
// that radius rounded off.
bool InsideRoundedSquare(int x, int y, float side, float radius) {
    const float px = static_cast<float>(x) + 0.5f;
    const float py = static_cast<float>(y) + 0.5f;
    const float dx = std::max({radius - px, 0.f, px - (side - radius)});
    const float dy = std::max({radius - py, 0.f, py - (side - radius)});
    return dx * dx + dy * dy <= radius * radius;
}

Uint32 PixelAt(const SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const Uint32*>(row)[x];
}

// The average colour of the block's samples inside the rounded square, with their share of the
// block as its alpha (straight, as PNG keeps it).
Uint32 BlockPixel(const SDL_Surface* frame, int blockX, int blockY, int samples, float radius) {
    std::array<std::uint32_t, 3> sum{};
    int inside = 0;
    for (int y = blockY * samples; y < (blockY + 1) * samples; ++y)
        for (int x = blockX * samples; x < (blockX + 1) * samples; ++x) {
            if (!InsideRoundedSquare(x, y, static_cast<float>(frame->w), radius)) continue;
            const Uint32 argb = PixelAt(frame, x, y);
            sum[0] += (argb >> 16) & 0xFF;
            sum[1] += (argb >> 8) & 0xFF;
            sum[2] += argb & 0xFF;
            ++inside;
        }
    if (inside == 0) return 0;
    const auto mean = [&](std::uint32_t total) { return (total + inside / 2) / inside; };
    const std::uint32_t alpha = (255u * inside + samples * samples / 2) / (samples * samples);
    return (alpha << 24) | (mean(sum[0]) << 16) | (mean(sum[1]) << 8) | mean(sum[2]);
}

}  // namespace

SDL_Surface* RoundedIcon::FromFrame(SDL_Surface* frame, int samples, float cornerRadius) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    const int side = argb->w / samples;
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormat(0, side, argb->h / samples, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon) {
        const float radius = cornerRadius * static_cast<float>(argb->w);
        for (int y = 0; y < icon->h; ++y) {
            auto* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
            for (int x = 0; x < icon->w; ++x) row[x] = BlockPixel(argb, x, y, samples, radius);
        }
    }
    SDL_FreeSurface(argb);
    return icon;
}
