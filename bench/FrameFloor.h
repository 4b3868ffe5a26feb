// The least a frame of that size with that many sprites can cost here: the whole frame copied (a
// memcpy of a full-screen background) and the game's own glowing ball sprite blended over it once
// per sprite by our own blend, and nothing else. The floor of the render benchmarks.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/render/sdl/SpriteBlend.h"
#include "platform/render/sdl/SpriteSheet.h"

class FrameFloor {
public:
    // A ball's sprite on the bench's board is about this share of the frame's width across.
    static constexpr float ballShareOfWidth = 0.04f;

    FrameFloor(int width, int height, int sprites)
        : width(width),
          height(height),
          surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          sheet(renderer),
          background(static_cast<std::size_t>(width) * height),
          size(std::clamp(static_cast<int>(std::lround(width * ballShareOfWidth)), 1,
                          SpriteSheet::maxSize)) {
        for (int y = 0; y < height; ++y)
            std::fill_n(background.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                        0xFF102040u + static_cast<Uint32>(y % 64));
        std::mt19937 random(7);
        std::uniform_int_distribution<int> x(0, width - size), y(0, height - size);
        for (int i = 0; i < sprites; ++i) places.push_back({x(random), y(random)});
    }
    FrameFloor(const FrameFloor&) = delete;
    FrameFloor& operator=(const FrameFloor&) = delete;
    ~FrameFloor() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    void Draw() {
        for (int row = 0; row < height; ++row)
            std::memcpy(static_cast<Uint8*>(surface->pixels) +
                            static_cast<std::ptrdiff_t>(row) * surface->pitch,
                        background.data() + static_cast<std::ptrdiff_t>(row) * width,
                        static_cast<std::size_t>(width) * 4);
        const Uint32* ball = sheet.Pixels(SpriteSheet::Sprite::GlowingBall, size);
        const std::uint16_t* rows = sheet.Rows(SpriteSheet::Sprite::GlowingBall, size);
        for (const SDL_Point& place : places)
            SpriteBlend::Blend(ball, size, size, size, rows, surface, place.x, place.y);
    }
    const void* pixels() const { return surface->pixels; }

private:
    int width, height;
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SpriteSheet sheet;
    std::vector<Uint32> background;
    int size;
    std::vector<SDL_Point> places;
};
