#pragma once

#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

// Round sprites drawn by code, at every pixel size up to maxSize, packed in one texture. Drawing
// a ball is then a blit of the right size, never a scaled one: SDL's software renderer blends an
// unscaled sprite several times faster, and a sprite drawn for its size keeps its edge smooth.
// One texture lets balls, particles and coins batch whatever their order. Every cell has its
// place from the start, but its pixels are drawn the first time it is asked for: a screen uses a
// few dozen of the 448 cells, and drawing them all made up a large part of the game's start.
//
// The texture itself is made the first time it is asked for: where the painters blend the
// sprites' pixels themselves (the software path) it is never needed, and it would cost megabytes.
// On a GPU it may keep rows of room below the cells for others to draw from (see TextShelves), so
// that text, sprites and plain colours batch into one call.
class SpriteSheet {
public:
    // A streak is a cross-section, not a round sprite: a solid core fading to nothing at its edges
    // along x, the same down every row, drawn stretched along a ribbon.
    enum class Sprite { GlowingBall, Ball, SoftDot, Disc, Square, Sparkle, Streak };
    static constexpr int spriteCount = 7;
    static constexpr int maxSize = 64;
    // The part of a glowing ball's sprite that the ball itself fills (the rest is glow).
    static constexpr float glowingBallRadius = 0.6f;

    // roomRows: rows of the texture left free below the cells, for others to draw from, at least;
    // the texture's height is then a power of two, so that texture coordinates are exact.
    explicit SpriteSheet(SDL_Renderer* renderer, int roomRows = 0);
    SpriteSheet(const SpriteSheet&) = delete;
    SpriteSheet& operator=(const SpriteSheet&) = delete;
    ~SpriteSheet();

    SDL_Texture* texture() const;
    // The free rows below the cells, in pixels of the texture (empty without room).
    SDL_Rect room() const { return {0, cellRows, sheetWidth, roomRows}; }
    // Texture coordinates of a texel inside an opaque white cell: a plain colour drawn from the
    // texture, so that it batches with whatever else is drawn from it.
    glm::vec2 WhiteUv() const;
    // Where the sprite drawn at that size (1..maxSize pixels, clamped) is, as texture coordinates:
    // top-left and bottom-right. Its pixels are in the texture from then on.
    glm::vec4 Cell(Sprite sprite, int size) const;
    // The same, in pixels of the texture.
    SDL_Rect PixelCell(Sprite sprite, int size) const;
    // The sprite at that size, as ARGB8888 pixels, size a row, for drawing without SDL (see
    // SpriteBlend).
    const Uint32* Pixels(Sprite sprite, int size) const;
    // Where each row of that sprite is not clear (see SpriteBlend::RowsInUse).
    const std::uint16_t* Rows(Sprite sprite, int size) const;

private:
    // Drawing a cell changes no place and no other cell: to the painters the sheet is constant.
    void EnsureDrawn(Sprite sprite, int size) const;

    static constexpr int sheetWidth = 1024;
    SDL_Renderer* renderer;
    mutable SDL_Texture* sheet = nullptr;
    SDL_PixelFormat* format = nullptr;
    int cellRows = 0;
    int roomRows = 0;
    glm::vec2 sheetSize{1.f};
    std::array<std::array<glm::ivec2, maxSize + 1>, spriteCount> origins{};
    mutable std::array<std::bitset<maxSize + 1>, spriteCount> drawn{};
    // A copy of every sprite at each size drawn so far, and where its rows are clear.
    struct Copy {
        std::vector<Uint32> pixels;
        std::vector<std::uint16_t> rows;
    };
    mutable std::array<std::array<Copy, maxSize + 1>, spriteCount> copies{};
    const Copy& CopyOf(Sprite sprite, int size) const;
};
