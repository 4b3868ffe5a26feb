#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <vector>

// Opaque plain-colour shapes made of convex faces (a cube's three faces we see), drawn once into
// a small picture of their own and from then on copied into the output: a copy costs a fraction
// of SDL's test of every pixel of every triangle's bounding box.
//
// The picture holds exactly the pixels SDL's software renderer fills for the same faces, each
// given as a fan of triangles around its first corner: every corner cut to a whole pixel toward
// zero, as SDL does; a pixel filled when its centre is inside a triangle or on an edge the
// top-left rule gives it, in half pixels; triangles of no area filling nothing. Those pixels
// depend only on the whole-pixel corners, and move with them whole pixels at a time, so a
// picture is kept by the corners relative to the shape's top-left, and serves wherever the same
// shape appears again.
class FlatTiles {
public:
    struct Face {
        glm::vec2 corners[4];
        SDL_Color color;  // opaque
    };
    // Draws the faces, in order, into the ARGB8888 surface, within its clip rectangle. False, with
    // nothing drawn, where this cannot promise SDL's pixels (a corner too far out for SDL's own
    // arithmetic).
    bool Draw(const Face* faces, int count, SDL_Surface* output);
    // One convex polygon of one colour, any alpha, as a fan around its first corner, written
    // straight into the ARGB8888 surface, within its clip rectangle, with the pixels and the
    // blend SDL's software renderer gives it. False, with nothing drawn, where that cannot be
    // promised (a corner too far out; two triangles of the fan that SDL would fill as an upright
    // rectangle).
    static bool FillPolygon(const glm::vec2* corners, int count, SDL_Color color,
                            SDL_Surface* output);
    // A triangle of a streak: each pixel the texel of a one-row texture at the u interpolated
    // from the corners' (texel units, in tex_coord.x), its colour already tinted by the streak's
    // (see TintTexels), its alpha times the one interpolated from the corners', blended as SDL
    // blends a tinted sprite, within the surface's clip rectangle. The pixels are SDL's
    // triangle's; the interpolation is our own, in fixed point, a few units off SDL's here and
    // there, and a pixel's value does not depend on where the clip cuts the triangle.
    static void FillStreakTriangle(const SDL_Vertex (&corners)[3], const Uint32* tinted,
                                   int texelCount, SDL_Surface* output);
    // The texels' colour channels times the tint's, as SDL tints a sprite; alpha kept.
    static void TintTexels(const Uint32* texels, int count, SDL_Color tint, Uint32* tinted);
    // Forgets the pictures not drawn since the last call, once there are many.
    void EndFrame();

private:
    // A picture kept as the runs of one colour along each row: its pixels are opaque or clear,
    // and a cube's picture at the window's size would hold a hundred kilobytes of them each.
    struct Run {
        std::uint16_t x = 0, length = 0;
        Uint32 color = 0;  // opaque
    };
    struct Tile {
        int width = 0, height = 0;
        std::vector<Run> runs;               // row by row, left to right
        std::vector<std::uint32_t> rowRuns;  // where each row's runs start, and one past the last
        bool used = true;
    };
    static void Rasterise(const std::vector<int>& key, Tile& tile);

    std::map<std::vector<int>, Tile> tiles;
    std::vector<int> key;  // kept to spare an allocation per shape
};
