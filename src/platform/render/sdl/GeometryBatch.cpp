#include "platform/render/sdl/GeometryBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sdl/SpriteBlend.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

SDL_Color ToSdlColor(const Color& color) {
    const auto byte = [](float v) {
        // Clamped before the cast, as a Uint8 cannot hold more than 255: 1.3 becomes 255, and 0.5
        // becomes 128.
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void GeometryBatch::Use(SDL_Texture* newTexture) {
    plain = !newTexture;
    if (!newTexture) newTexture = plainTexture;
    if (newTexture == texture) return;
    Flush();
    texture = newTexture;
}

void GeometryBatch::SetAccelerated(bool gpu) {
    accelerated = gpu;
#ifdef __GLIBC__
    // A GL driver that works on the CPU (llvmpipe) allocates and frees buffers of a frame's size
    // on every draw. glibc gives the freed top of its heap, and every large block, back to the
    // system at once, and the next frame faults them in again page by page: that cost the main
    // thread as much as all its drawing. Kept, they are reused; the peak stays what it was.
    if (gpu) {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
    }
#endif
}

int GeometryBatch::AddVertex(glm::vec2 position, const Color& color, glm::vec2 uv) {
    if (plain && texture) uv = whiteUv;
    vertices.push_back({{position.x, position.y}, ToSdlColor(color), {uv.x, uv.y}});
    Touch(position, position);
    // SDL's software renderer may take two textured triangles for a scaled copy.
    cutUnsafe = cutUnsafe || texture != nullptr;
    return static_cast<int>(vertices.size()) - 1;
}

void GeometryBatch::AddTriangle(int a, int b, int c) {
    indices.insert(indices.end(), {a, b, c});
    ++triangleCount;
}

namespace {

bool Upright(const glm::vec2 (&corners)[4]);

// Whether SDL's software renderer copies the textured quad as a scaled rectangle, which it does
// for an upright one of another size than its texels.
bool CopiedScaled(SDL_Texture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4]) {
    if (!texture || !Upright(corners)) return false;
    int w = 1, h = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const glm::vec2 size = glm::abs(corners[2] - corners[0]);
    const glm::vec2 texels = glm::abs(uvs[2] - uvs[0]) * glm::vec2(w, h);
    return std::abs(size.x - texels.x) > 0.01f || std::abs(size.y - texels.y) > 0.01f;
}

}  // namespace

void GeometryBatch::AddQuad(const glm::vec2 (&corners)[4], const Color& color,
                            const glm::vec2 (&uvs)[4]) {
    // Two triangles, or a copy unscaled: the same pixels wherever a clip cuts them.
    const bool unsafe = cutUnsafe || CopiedScaled(texture, corners, uvs);
    const int first = AddVertex(corners[0], color, uvs[0]);
    for (int i = 1; i < 4; ++i) AddVertex(corners[i], color, uvs[i]);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
    cutUnsafe = unsafe;
}

void GeometryBatch::AddQuad(const glm::vec2 (&corners)[4], const Color (&colors)[4]) {
    const int first = AddVertex(corners[0], colors[0]);
    for (int i = 1; i < 4; ++i) AddVertex(corners[i], colors[i]);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

void GeometryBatch::SetClip(const SDL_Rect* clip) {
    Flush();
    SDL_RenderSetClipRect(renderer, clip);
    // SDL's software renderer sets the surface's clip from its own when it draws; our own
    // drawing reads the surface's at once.
    if (output) SDL_SetClipRect(output, clip);
}

bool GeometryBatch::CanWriteOutput() {
    // A clip rectangle is the caller's to set on both the renderer and the surface (see
    // SetClip): our own drawing keeps to the surface's.
    if (!output || !SpriteBlend::Available() || SDL_GetRenderTarget(renderer) ||
        output->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(output))
        return false;
    float scaleX = 1.f, scaleY = 1.f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    return scaleX == 1.f && scaleY == 1.f && viewport.x == 0 && viewport.y == 0 &&
           viewport.w == output->w && viewport.h == output->h;
}

SDL_Surface* GeometryBatch::WritableOutput() {
    if (!CanWriteOutput()) return nullptr;
    Flush();
    SDL_RenderFlush(renderer);
    return output;
}

void GeometryBatch::AddSprite(const SpriteSheet& sheet, SpriteSheet::Sprite sprite, int size,
                              const SDL_FRect& target, const Color& tint) {
    const SDL_Rect source = sheet.PixelCell(sprite, size);
    if (accelerated) {
        SDL_Texture* sprites = sheet.texture();
        int w = 1, h = 1;
        SDL_QueryTexture(sprites, nullptr, nullptr, &w, &h);
        const glm::vec2 size(static_cast<float>(w), static_cast<float>(h));
        const glm::vec2 low = glm::vec2(source.x, source.y) / size;
        const glm::vec2 high = glm::vec2(source.x + source.w, source.y + source.h) / size;
        const glm::vec2 corners[4] = {{target.x, target.y},
                                      {target.x + target.w, target.y},
                                      {target.x + target.w, target.y + target.h},
                                      {target.x, target.y + target.h}};
        const glm::vec2 uvs[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
        Use(sprites);
        AddQuad(corners, tint, uvs);
        return;
    }
    Flush();
    const SDL_Color c = ToSdlColor(tint);
    const Uint32* pixels = sheet.Pixels(sprite, size);
    const std::uint16_t* rows = sheet.Rows(sprite, size);
    if (target.w == static_cast<float>(source.w) && target.h == static_cast<float>(source.h) &&
        CanWriteOutput()) {
        // Everything sent to SDL so far lands first: the sprite goes over it.
        SDL_RenderFlush(renderer);
        const int x = static_cast<int>(target.x), y = static_cast<int>(target.y);
        if (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255)
            SpriteBlend::Blend(pixels, source.w, source.h, source.w, rows, output, x, y);
        else
            SpriteBlend::BlendTinted(pixels, source.w, source.h, source.w, rows, c, output, x, y);
        Touch({target.x, target.y}, {target.x + target.w, target.y + target.h});
        triangleCount += 2;
        return;
    }
    cutUnsafe = cutUnsafe || target.w != static_cast<float>(source.w) ||
                target.h != static_cast<float>(source.h);
    SDL_Texture* sprites = sheet.texture();
    SDL_SetTextureColorMod(sprites, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(sprites, c.a);
    SDL_RenderCopyF(renderer, sprites, &source, &target);
    Touch({target.x, target.y}, {target.x + target.w, target.y + target.h});
    SDL_SetTextureColorMod(sprites, 255, 255, 255);
    SDL_SetTextureAlphaMod(sprites, 255);
    triangleCount += 2;
}

namespace {

// Whether the quad is a rectangle upright on the screen: SDL's software renderer fills the two
// triangles of such a quad as a rectangle, by a rule of its own.
bool Upright(const glm::vec2 (&corners)[4]) {
    // Counts distinct x and y values; a corner adds one where it differs from every corner before
    // it. (0,0), (10,0), (10,5), (0,5) gives 2 and 2, so upright; with (10,1) as the second corner
    // there are three ys.
    int xs = 1, ys = 1;
    for (int k = 1; k < 4; ++k) {
        bool newX = true, newY = true;
        for (int j = 0; j < k; ++j) {
            newX = newX && corners[j].x != corners[k].x;
            newY = newY && corners[j].y != corners[k].y;
        }
        xs += newX;
        ys += newY;
    }
    return xs <= 2 && ys <= 2;
}

}  // namespace

void GeometryBatch::FillOpaque(const SDL_Rect& rect, SDL_Color color) {
    if (accelerated) {
        const glm::vec2 low(rect.x, rect.y), high(rect.x + rect.w, rect.y + rect.h);
        const glm::vec2 corners[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
        const Color c{color.r / 255.f, color.g / 255.f, color.b / 255.f, 1.f};
        const Color colors[4] = {c, c, c, c};
        Use(nullptr);
        AddQuad(corners, colors);
        return;
    }
    Flush();
    if (CanWriteOutput()) {
        SDL_RenderFlush(renderer);
        SDL_Rect clipped;
        if (!SDL_IntersectRect(&rect, &output->clip_rect, &clipped)) return;
        const Uint32 pixel = SDL_MapRGBA(output->format, color.r, color.g, color.b, 255);
        for (int y = clipped.y; y < clipped.y + clipped.h; ++y)
            std::fill_n(reinterpret_cast<Uint32*>(static_cast<Uint8*>(output->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * output->pitch) +
                            clipped.x,
                        clipped.w, pixel);
        return;
    }
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, 255);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, &rect);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// False means no face was drawn and the caller must draw them another way. Upright quads are
// refused because the tiles fill by triangles, where SDL uses its rectangle rule.
bool GeometryBatch::AddOpaqueFaces(const FlatTiles::Face* faces, int count) {
    for (int f = 0; f < count; ++f)
        if (faces[f].color.a != 255 || Upright(faces[f].corners)) return false;
    if (!CanWriteOutput()) return false;
    Flush();
    // Everything sent to SDL so far lands first: the faces go over it.
    SDL_RenderFlush(renderer);
    if (!tiles.Draw(faces, count, output)) return false;
    for (int f = 0; f < count; ++f)
        for (const glm::vec2& p : faces[f].corners) Touch(p, p);
    triangleCount += 2 * count;
    return true;
}

void GeometryBatch::AddConvexPolygon(const std::vector<glm::vec2>& corners, const Color& color) {
    if (corners.size() < 3) return;
    // SDL tests every pixel of each triangle's bounding box, and the UI's rounded shapes are fans
    // of long thin triangles: our own filler walks only the rows' runs, to the same pixels.
    if (CanWriteOutput()) {
        Flush();
        SDL_RenderFlush(renderer);
        if (FlatTiles::FillPolygon(corners.data(), static_cast<int>(corners.size()),
                                   ToSdlColor(color), output)) {
            for (const glm::vec2& p : corners) Touch(p, p);
            triangleCount += static_cast<int>(corners.size()) - 2;
            return;
        }
    }
    const int first = AddVertex(corners[0], color);
    for (std::size_t i = 1; i < corners.size(); ++i) AddVertex(corners[i], color);
    for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i)
        AddTriangle(first, first + i, first + i + 1);
}

void GeometryBatch::AddLine(glm::vec2 from, glm::vec2 to, float width, const Color& color) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    if (length < 1e-4f) return;
    // From (0,0) to (10,0) at width 4, side is (0,2): half the width to either side.
    const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (width * 0.5f);
    const glm::vec2 corners[4] = {from + side, to + side, to - side, from - side};
    const Color colors[4] = {color, color, color, color};
    AddQuad(corners, colors);
}

void GeometryBatch::AddPolyline(const std::vector<glm::vec2>& points, const Color& color) {
    if (points.size() < 2) return;
    if (accelerated) {
        // A GPU draws a thin quad as fast as a line, and it joins the batch.
        Use(nullptr);
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            AddLine(points[i], points[i + 1], 1.f, color);
        return;
    }
    Flush();
    cutUnsafe = true;
    const SDL_Color c = ToSdlColor(color);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    std::vector<SDL_FPoint> line;
    line.reserve(points.size());
    for (glm::vec2 p : points) {
        line.push_back({p.x, p.y});
        Touch(p, p);
    }
    SDL_RenderDrawLinesF(renderer, line.data(), static_cast<int>(line.size()));
    ++drawCalls;
}

void GeometryBatch::Flush() {
    if (indices.empty()) {
        vertices.clear();
        return;
    }
    // SDL's software renderer blends a plain-colour triangle by filling a temporary surface of
    // its bounding box and blitting that over the output; an opaque one written straight into
    // the output gets the same pixels, at a fraction of the cost. So runs of opaque triangles
    // go without blending, in their place in the order.
    // A GPU blends an opaque triangle for nothing: everything goes in one call.
    const auto opaque = [&](std::size_t first) {
        return !accelerated && !texture && vertices[indices[first]].color.a == 255 &&
               vertices[indices[first + 1]].color.a == 255 &&
               vertices[indices[first + 2]].color.a == 255;
    };
    const int vertexCount = static_cast<int>(vertices.size());
    for (std::size_t start = 0; start < indices.size();) {
        const bool opaqueRun = opaque(start);
        std::size_t end = start + 3;
        while (end < indices.size() && opaque(end) == opaqueRun) end += 3;
        if (opaqueRun) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, texture, vertices.data(), vertexCount, indices.data() + start,
                           static_cast<int>(end - start));
        if (opaqueRun) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        ++drawCalls;
        start = end;
    }
    vertices.clear();
    indices.clear();
}
