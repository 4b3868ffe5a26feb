/*
 * Computes seven sprite shapes from formulas and serves each at pixel sizes 1 to 64, either as a
 * cell of one shared texture or as plain pixels in memory. The constructor only assigns positions;
 * every getter clamps the size and goes through EnsureDrawn, which runs Texel over the cell once
 * and keeps the result in copies. The texture and the copies are filled in either order: texture()
 * uploads the cells drawn before it existed, and EnsureDrawn uploads the later ones itself.
 */
#include "platform/render/sdl/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/sdl/SpriteBlend.h"

namespace {

using Sprite = SpriteSheet::Sprite;

// Smoothstep: 0 up to edge0, 1 from edge1, and 0.5 halfway with a flat slope at both ends. The
// edges must differ, as their distance is divided by.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// A lit sphere: white, shaded from the upper right like the cubes, with a small highlight; the
// edge is faded over about a pixel of the sprite's size.
glm::vec4 BallTexel(glm::vec2 p, float radius, float pixel) {
    const float r = glm::length(p) / radius;
    // The fade is centred on the rim, so alpha is about half at r = 1. At size 64 pixel is 2/64,
    // and a ball of radius 1 fades between r = 0.969 and 1.031.
    const float edge = 1.f - Smooth(1.f - pixel / radius, 1.f + pixel / radius, r);
    if (edge <= 0.f) return {1, 1, 1, 0};
    const float rr = std::min(r, 1.f);
    // Sprite y runs downward, so it is negated to make the light come from above. In the outer
    // half of the fade r exceeds 1; capping it leaves z at 0 there.
    const glm::vec3 normal{p.x / radius, -p.y / radius, std::sqrt(std::max(0.f, 1.f - rr * rr))};
    const glm::vec3 light = glm::normalize(glm::vec3(0.5f, 0.7f, 0.6f));
    const float diffuse = std::max(0.f, glm::dot(normal, light));
    const float highlight = std::pow(diffuse, 24.f);
    // The side away from the light stays at 0.62; facing it the sum reaches 1.3 and is cut to 1.
    const float shade = std::min(1.f, 0.62f + 0.38f * diffuse + 0.3f * highlight);
    return {shade, shade, std::min(1.f, shade + 0.04f), edge};
}

glm::vec4 Texel(Sprite sprite, glm::vec2 p, float pixel) {
    const float r = glm::length(p);
    switch (sprite) {
        case Sprite::GlowingBall: {
            const glm::vec4 ball = BallTexel(p, SpriteSheet::glowingBallRadius, pixel);
            const float glow = 0.5f * std::pow(1.f - Smooth(0.f, 1.f, r), 2.f);
            // The ball is composed over its white glow: with ball.a 0.5 and glow 0.2, alpha is 0.6
            // and the ball's share of the colour is 0.5 / 0.6 = 0.83. Dividing by alpha keeps the
            // colour unpremultiplied, as SDL_BLENDMODE_BLEND expects, and needs the zero check
            // first.
            const float alpha = ball.a + glow * (1.f - ball.a);
            if (alpha <= 0.f) return {1, 1, 1, 0};
            const float own = ball.a / alpha;
            return {glm::vec3(ball) * own + glm::vec3(1.f) * (1.f - own), alpha};
        }
        case Sprite::Ball:
            return BallTexel(p, 1.f, pixel);
        case Sprite::SoftDot:
            return {1, 1, 1, std::pow(1.f - Smooth(0.f, 1.f, r), 1.5f)};
        case Sprite::Disc:
            return {1, 1, 1, 1.f - Smooth(1.f - pixel, 1.f + pixel, r)};
        case Sprite::Square:
            return {1, 1, 1, 1};
        case Sprite::Sparkle: {
            // A four-pointed star: a soft glowing core with two thin rays, each thinning and
            // fading toward its tip.
            const float core = std::pow(1.f - Smooth(0.f, 0.55f, r), 2.f);
            const auto ray = [&](float along, float across) {
                const float reach = 1.f - std::abs(along);
                if (reach <= 0.f) return 0.f;
                // The added pixel keeps a ray from vanishing between pixel centres at small sizes.
                const float halfWidth = 0.03f + 0.14f * reach + pixel;
                return reach * reach * (1.f - Smooth(0.f, halfWidth, std::abs(across)));
            };
            // The second ray is the first with its axes swapped. Taking the largest, not the sum,
            // keeps the centre from exceeding full alpha.
            return {1, 1, 1, std::max({core, ray(p.x, p.y), ray(p.y, p.x)})};
        }
        case Sprite::Streak:
            return {1, 1, 1, 1.f - Smooth(0.4f, 1.f, std::abs(p.x))};
    }
    return {1, 1, 1, 0};
}

Uint32 Pack(const SDL_PixelFormat* format, glm::vec4 c) {
    const auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    return SDL_MapRGBA(format, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// The sprite's rows, size pixels each, in the sheet's format.
void DrawSprite(const SDL_PixelFormat* format, Sprite sprite, int size, std::vector<Uint32>& out) {
    out.resize(static_cast<std::size_t>(size) * size);
    const float pixel = 2.f / size;  // one pixel, in the sprite's -1..1 units
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampled at pixel centres, so sprites stay symmetric: size 2 samples at -0.5 and 0.5,
            // size 1 at 0 alone.
            const glm::vec2 p{(x + 0.5f) * pixel - 1.f, (y + 0.5f) * pixel - 1.f};
            out[static_cast<std::size_t>(y) * size + x] = Pack(format, Texel(sprite, p, pixel));
        }
    }
}

// A texture's first contents are undefined on a GPU (SDL's software renderer clears them): the
// gaps between cells must be transparent, since a scaled or filtered draw reads a little past
// its cell.
void Clear(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) return;
    // Clearing in strips keeps the zero buffer at 64 rows whatever the texture's height; the last
    // strip is cut to the rows left.
    constexpr int strip = 64;
    const std::vector<Uint32> zeros(static_cast<std::size_t>(width) * strip, 0);
    for (int y = 0; y < height; y += strip) {
        const SDL_Rect rows{0, y, width, std::min(strip, height - y)};
        SDL_UpdateTexture(texture, &rows, zeros.data(), width * 4);
    }
}

}  // namespace

SpriteSheet::SpriteSheet(SDL_Renderer* renderer, int roomRows) : renderer(renderer) {
    // Shelves: every size of every sprite, a pixel apart so that no blit picks up a neighbour.
    glm::ivec2 pen{0, 0};
    int shelf = 0;
    for (int k = 0; k < spriteCount; ++k) {
        for (int size = 1; size <= maxSize; ++size) {
            // On the first shelf sizes 1 to 43 end with the pen at x = 989; size 44 would reach
            // 1033, past 1024, so it starts the next shelf at (0, 44).
            if (pen.x + size > sheetWidth) pen = {0, pen.y + shelf + 1}, shelf = 0;
            origins[k][size] = pen;
            pen.x += size + 1;
            shelf = std::max(shelf, size);
        }
    }
    cellRows = pen.y + shelf;
    if (roomRows > 0) {
        int height = 1;
        while (height < cellRows + roomRows) height *= 2;
        // Rounding the height up leaves at least the rows asked for, often more: 900 rows of cells
        // and 200 of room would give a height of 2048 and 1148 rows of room. The parameter hides
        // the member, hence this->.
        this->roomRows = height - cellRows;
    }
    format = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    sheetSize = {static_cast<float>(sheetWidth), static_cast<float>(cellRows + this->roomRows)};
    // Whoever shares the texture draws from it at once.
    if (roomRows > 0) texture();
}

// Creates the texture on first use. After a failure sheet stays null, so the next call tries
// again.
SDL_Texture* SpriteSheet::texture() const {
    if (sheet) return sheet;
    const int height = cellRows + roomRows;
    sheet = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              sheetWidth, height);
    if (!sheet) return nullptr;
    Clear(renderer, sheet, sheetWidth, height);
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
    for (int k = 0; k < spriteCount; ++k)
        for (int size = 1; size <= maxSize; ++size) {
            // Cells not drawn yet stay clear here; EnsureDrawn uploads them once sheet is set.
            if (!drawn[k][size]) continue;
            const glm::ivec2 origin = origins[k][size];
            const SDL_Rect cell{origin.x, origin.y, size, size};
            SDL_UpdateTexture(sheet, &cell, copies[k][size].pixels.data(), size * 4);
        }
    return sheet;
}

glm::vec2 SpriteSheet::WhiteUv() const {
    const glm::vec4 cell = Cell(Sprite::Square, maxSize);
    // The middle of the largest square is 32 texels from each side, so filtering there reads white
    // alone.
    return {0.5f * (cell.x + cell.z), 0.5f * (cell.y + cell.w)};
}

// Must run while the renderer still exists, since SDL_DestroyRenderer frees its textures too.
SpriteSheet::~SpriteSheet() {
    if (sheet) SDL_DestroyTexture(sheet);
    if (format) SDL_FreeFormat(format);
}

// Expects a size already clamped to 1..maxSize, as it indexes the arrays unchecked.
void SpriteSheet::EnsureDrawn(Sprite sprite, int size) const {
    auto& done = drawn[static_cast<int>(sprite)];
    if (done[size]) return;
    done[size] = true;
    std::vector<Uint32> pixels;
    DrawSprite(format, sprite, size, pixels);
    const glm::ivec2 origin = origins[static_cast<int>(sprite)][size];
    const SDL_Rect cell{origin.x, origin.y, size, size};
    if (sheet) SDL_UpdateTexture(sheet, &cell, pixels.data(), size * 4);
    Copy& copy = copies[static_cast<int>(sprite)][size];
    // The rows are worked out before the move, which empties pixels.
    SpriteBlend::RowsInUse(pixels.data(), size, size, size, copy.rows);
    copy.pixels = std::move(pixels);
}

glm::vec4 SpriteSheet::Cell(Sprite sprite, int size) const {
    size = std::clamp(size, 1, maxSize);
    EnsureDrawn(sprite, size);
    const glm::vec2 origin = origins[static_cast<int>(sprite)][size];
    return {origin / sheetSize, (origin + glm::vec2(static_cast<float>(size))) / sheetSize};
}

// A cell is drawn once and its copy is not changed afterwards, so the pointers handed out by
// Pixels and Rows hold as long as the sheet does.
const SpriteSheet::Copy& SpriteSheet::CopyOf(Sprite sprite, int size) const {
    size = std::clamp(size, 1, maxSize);
    EnsureDrawn(sprite, size);
    return copies[static_cast<int>(sprite)][size];
}

const Uint32* SpriteSheet::Pixels(Sprite sprite, int size) const {
    return CopyOf(sprite, size).pixels.data();
}

const std::uint16_t* SpriteSheet::Rows(Sprite sprite, int size) const {
    return CopyOf(sprite, size).rows.data();
}

// The rectangle has the clamped size: asking for 100 gives a cell 64 pixels wide.
SDL_Rect SpriteSheet::PixelCell(Sprite sprite, int size) const {
    size = std::clamp(size, 1, maxSize);
    EnsureDrawn(sprite, size);
    const glm::ivec2 origin = origins[static_cast<int>(sprite)][size];
    return {origin.x, origin.y, size, size};
}
