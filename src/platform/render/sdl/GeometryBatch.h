#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/sdl/FlatTiles.h"
#include "platform/render/sdl/SpriteSheet.h"

// Triangles on their way to SDL, gathered while they share a texture and sent in one call. Drawing
// order is submission order: painter's order is the caller's job.
class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer(renderer) {}
    GeometryBatch(const GeometryBatch&) = delete;
    GeometryBatch& operator=(const GeometryBatch&) = delete;

    // Later triangles use this texture (null: plain colour); a change sends what was gathered.
    void Use(SDL_Texture* texture);
    // Plain colours are drawn from this texture's white texel at uv: on a GPU one texture for
    // everything lets a frame go in one call, where plain colours and textures would alternate.
    void DrawPlainFrom(SDL_Texture* texture, glm::vec2 uv) {
        plainTexture = texture;
        whiteUv = uv;
    }
    int AddVertex(glm::vec2 position, const Color& color, glm::vec2 uv = {});
    void AddTriangle(int a, int b, int c);
    // Corners in order around the quad. One colour and an upright rectangle let SDL's software
    // renderer blit it instead of rasterising two triangles.
    void AddQuad(const glm::vec2 (&corners)[4], const Color& color, const glm::vec2 (&uvs)[4]);
    void AddQuad(const glm::vec2 (&corners)[4], const Color (&colors)[4]);
    // The source rectangle of the texture copied unscaled to the target, tinted. SDL's software
    // renderer would turn an upright textured quad back into this very copy, after undoing the
    // triangles, the texture coordinates and the tint of every vertex; this skips all of that.
    // With the sprite's own pixels at hand (pixels: ARGB8888, source.w a row) and an output
    // surface to write (see DrawDirectlyInto), the sprite, tinted or not, is blended without
    // SDL, to the same bytes.
    void AddSprite(const SpriteSheet& sheet, SpriteSheet::Sprite sprite, int size,
                   const SDL_FRect& target, const Color& tint);
    // The surface the renderer draws into, when it is one this code may write itself (offscreen);
    // null otherwise.
    void DrawDirectlyInto(SDL_Surface* surface) { output = surface; }
    // A GPU draws: sprites and filled rectangles go into the batch as textured and plain quads,
    // many to a call, where SDL's software renderer is better served by a copy or a fill each.
    void SetAccelerated(bool gpu);
    // Opaque plain-colour quads of one shape, in order, each drawn as a fan around its first
    // corner: copied from a picture of them kept across frames (see FlatTiles) where the output
    // is ours to write. False, with nothing drawn, otherwise.
    bool AddOpaqueFaces(const FlatTiles::Face* faces, int count);
    // The rectangle written with the opaque colour, by our own code where the output is ours
    // to write (a plain fill of the surface's rows, the bytes SDL's fill gives), else by SDL.
    void FillOpaque(const SDL_Rect& rect, SDL_Color color);
    // Lets go of what the frame did not use.
    void EndFrame() { tiles.EndFrame(); }
    // A convex polygon, as a fan around its first corner.
    void AddConvexPolygon(const std::vector<glm::vec2>& corners, const Color& color);
    // A straight stroke of that many pixels across, square ends.
    void AddLine(glm::vec2 from, glm::vec2 to, float width, const Color& color);
    // A hairline through the points, drawn in order with the triangles: SDL draws a one-pixel line
    // far faster than a thin quad.
    void AddPolyline(const std::vector<glm::vec2>& points, const Color& color);
    void Flush();
    // Flushes, and has SDL draw everything it queued, before a texture drawn from is written over.
    void DrawQueued() {
        Flush();
        SDL_RenderFlush(renderer);
    }

    // The output, for drawing into it directly, everything added so far drawn first; null when
    // it is not ours to write. Whoever draws reports the pixels it may touch (see Touch).
    SDL_Surface* WritableOutput();
    void Touch(glm::vec2 low, glm::vec2 high) {
        touchedBox = {std::min(touchedBox.x, low.x), std::min(touchedBox.y, low.y),
                      std::max(touchedBox.z, high.x), std::max(touchedBox.w, high.y)};
    }
    // The pixels everything added since the last reset may touch, as a box: left, top, right,
    // bottom (right < left when nothing was added).
    void ResetTouched() {
        touchedBox = {1e30f, 1e30f, -1e30f, -1e30f};
        cutUnsafe = false;
    }
    glm::vec4 touched() const { return touchedBox; }
    // Whether something added since the last reset went to SDL in a form whose pixels change
    // where a clip rectangle cuts it (a line, a textured quad SDL may scale): such a drawing is
    // only ever clipped whole or not at all.
    bool touchedCutUnsafe() const { return cutUnsafe; }
    // Later drawing keeps to the rectangle (null: the whole output), ours and SDL's alike; what
    // was gathered before is sent first.
    void SetClip(const SDL_Rect* clip);

    int drawCalls = 0;
    int triangleCount = 0;

private:
    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    bool plain = true;  // the triangles gathered are plain colours
    SDL_Texture* plainTexture = nullptr;
    glm::vec2 whiteUv{0.f};
    SDL_Surface* output = nullptr;
    bool accelerated = false;
    FlatTiles tiles;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    glm::vec4 touchedBox{1e30f, 1e30f, -1e30f, -1e30f};
    bool cutUnsafe = false;

    bool CanWriteOutput();
};

// 0..1 floats to the bytes SDL wants; out-of-range values are clamped.
SDL_Color ToSdlColor(const Color& color);
