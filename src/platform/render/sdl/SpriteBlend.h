#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// Blends an ARGB8888 sprite over an ARGB8888 surface, unscaled and untinted, giving byte for byte
// what SDL's blit does on x86-64 (a pixel of alpha 0 leaves the surface alone, one of alpha 255
// replaces it, any other mixes each channel as (source * alpha >> 8) + (surface * (255 - alpha)
// >> 8), the alpha channel as (alpha * 255 >> 8) + (surface alpha * (255 - alpha) >> 8)),
// several pixels at a time where SDL blends one. Most of a glowing ball's sprite is
// half-transparent glow, so this is most of what a frame of a volley costs.
class SpriteBlend {
public:
    // Whether this build can promise SDL's pixels (it blends like SDL's x86-64 blit only there).
    static bool Available();
    // The sprite (width x height pixels, rows pitch pixels apart) with its top-left at (x, y),
    // clipped to the surface's clip rectangle (as every drawing of ours into a surface is). rows
    // (see RowsInUse) spares the work of its clear ends.
    static void Blend(const Uint32* sprite, int width, int height, int pitch,
                      const std::uint16_t* rows, SDL_Surface* surface, int x, int y);
    // Where each row of the sprite has pixels that are not clear, as first and one past the last
    // (both 0 for a clear row), appended to rows: a round sprite or a cube's picture is clear in
    // its corners, which leave the output as it is.
    // The same with the sprite tinted, as SDL's blit of a colour- and alpha-modulated surface
    // mixes it (each step divided by 255): channels c * tint / 255, alpha a * tint.a / 255, the
    // channels then times that alpha / 255, each output channel the sprite's plus
    // (255 - alpha) * under / 255.
    static void BlendTinted(const Uint32* sprite, int width, int height, int pitch,
                            const std::uint16_t* rows, SDL_Color tint, SDL_Surface* surface, int x,
                            int y);
    // n pixels of a sprite over n of a row, each with its own alpha as its tint's (the colour
    // channels already tinted), mixed as BlendTinted mixes them.
    static void BlendTintedRun(const Uint32* sprite, const Uint8* alphas, Uint32* row, int n);
    // One pixel of it.
    static Uint32 OverTinted(Uint32 source, unsigned alpha, Uint32 under) {
        // (a * b) / 255 for bytes a and b.
        const auto times = [](unsigned a, unsigned b) { return (a * b * 0x8081u) >> 23; };
        const unsigned a = times(source >> 24, alpha);
        if (a == 0) return under;
        const unsigned keep = 255 - a;
        return (a + times(keep, under >> 24)) << 24 |
               (times((source >> 16) & 0xFF, a) + times(keep, (under >> 16) & 0xFF)) << 16 |
               (times((source >> 8) & 0xFF, a) + times(keep, (under >> 8) & 0xFF)) << 8 |
               (times(source & 0xFF, a) + times(keep, under & 0xFF));
    }
    // One pixel of source over one of the surface, as Blend gives it.
    static Uint32 Over(Uint32 source, Uint32 under);
    // The same colour (ARGB) over each of n pixels of a row.
    static void BlendColorRow(Uint32 color, Uint32* row, int n);
    // The colour over n pixels the way SDL's blended fill of a rectangle mixes it, which divides
    // by 255 where the blit shifts by 8: each channel (c * a / 255) + (d * (255 - a) / 255),
    // alpha a + (d * (255 - a) / 255).
    static void FillBlendRow(SDL_Color color, Uint32* row, int n);
    static void RowsInUse(const Uint32* sprite, int width, int height, int pitch,
                          std::vector<std::uint16_t>& rows);
};
