/*
 * Draws text that stands in the world as flat, screen-aligned quads whose images already contain
 * the slant. Each draw projects the text's axes to find how its pixels map to the screen, then
 * looks for a label with the same text, size, weight and slant, and builds one on the CPU if there
 * is none. A label lives either in a texture of its own or, when shelves are set, as kept pixels
 * placed into their shared texture. Draws stamp the labels they use with the current frame, and
 * EndFrame, called once after them, advances that count and drops labels long unused.
 */
#include "platform/render/sdl/WorldTextPainter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Glyph sizes in pixels are the projected line height over this: DejaVu's line is 1.164 em.
constexpr float lineHeightPerEm = 1.164f;
// Slants are told apart to 1/256 of a pixel per pixel: finer than the eye, coarse enough that a
// still cube keeps its label.
constexpr float slantSteps = 256.f;
// Counted in EndFrame calls: a label last used in frame 10 is still there at frame 100 and goes at
// 101.
constexpr std::int64_t framesKept = 90;
// A dark rim all round and a little more below-right: a label reads on a light opened cube, on a
// saturated one and across a ball's trail alike.
constexpr float outlineAlpha = 0.85f;

// Coverage of a laid-out line (one byte a pixel), composed from the glyph atlas.
struct Coverage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;

    // Anything outside the line counts as empty, so callers may sample beyond its edges and the
    // text fades out there.
    float At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.f;
        return alpha[static_cast<std::size_t>(y) * width + x] / 255.f;
    }
    // Bilinear blend of the four nearest pixels. Pixel centres lie at halves, so p = (0.5, 0.5)
    // returns pixel (0, 0) exactly and p = (1, 0.5) the mean of the first two. Floor is needed for
    // points left of or above the first centre, where a cast alone would round towards zero.
    float Sample(glm::vec2 p) const {
        const glm::vec2 q = p - 0.5f;
        const int x = static_cast<int>(std::floor(q.x)), y = static_cast<int>(std::floor(q.y));
        const float fx = q.x - x, fy = q.y - y;
        const float top = At(x, y) + (At(x + 1, y) - At(x, y)) * fx;
        const float bottom = At(x, y + 1) + (At(x + 1, y + 1) - At(x, y + 1)) * fx;
        return top + (bottom - top) * fy;
    }
};

// Copies each glyph's alpha from the atlas to its place in the line, cutting off what falls
// outside. The size is at least 1 by 1.
Coverage Compose(const GlyphCache::Line& line) {
    Coverage out;
    out.width = std::max(1, static_cast<int>(std::ceil(line.width)));
    out.height = std::max(1, static_cast<int>(std::ceil(line.height)));
    out.alpha.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    const SDL_Surface* atlas = line.atlasPixels;
    for (const GlyphCache::PlacedGlyph& g : line.glyphs) {
        const glm::ivec2 from(g.pixelsPosition), to(g.position), size(g.size);
        for (int y = 0; y < size.y; ++y) {
            const int ty = to.y + y;
            if (ty < 0 || ty >= out.height) continue;
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(atlas->pixels) + (from.y + y) * atlas->pitch);
            for (int x = 0; x < size.x; ++x) {
                const int tx = to.x + x;
                if (tx < 0 || tx >= out.width) continue;
                const auto a = static_cast<std::uint8_t>(row[from.x + x] >> 24);
                std::uint8_t& cell = out.alpha[static_cast<std::size_t>(ty) * out.width + tx];
                // Where neighbouring glyph boxes overlap the stronger value wins, so an empty
                // margin cannot erase the letter beside it.
                cell = std::max(cell, a);
            }
        }
    }
    return out;
}

// Eight directions around a pixel, for the outline.
const glm::vec2 outlineRing[] = {{1.f, 0.f},  {0.707f, 0.707f},   {0.f, 1.f},  {-0.707f, 0.707f},
                                 {-1.f, 0.f}, {-0.707f, -0.707f}, {0.f, -1.f}, {0.707f, -0.707f}};

// Lays white text over a black shadow and returns ARGB with straight, not premultiplied, alpha.
// Text 0.5 over shadow 0.5 gives alpha 0.75, stored as 191, and a grey of 170. The early return
// avoids dividing by zero.
Uint32 WhiteOverShadow(float text, float shadow) {
    const float alpha = text + shadow * (1.f - text);
    if (alpha <= 0.f) return 0;
    const auto white = static_cast<Uint32>(std::lround(255.f * text / alpha));
    const auto a = static_cast<Uint32>(std::lround(255.f * alpha));
    return (a << 24) | (white << 16) | (white << 8) | white;
}

}  // namespace

// Must run while the renderer is still alive, because SDL frees a renderer's textures along with
// it. Labels meant for the shelves have no texture here.
WorldTextPainter::~WorldTextPainter() {
    for (auto& [key, label] : labels)
        if (label.texture) SDL_DestroyTexture(label.texture);
}

WorldTextPainter::Label WorldTextPainter::MakeLabel(const GlyphCache::Line& line,
                                                    const glm::mat2& toScreen, float shadow,
                                                    float outline) {
    const Coverage coverage = Compose(line);
    const glm::vec2 centre{coverage.width * 0.5f, coverage.height * 0.5f};
    // The bounds start inside out, so the first corner sets both. They are relative to the text's
    // centre and leave room for the rim on every side and the shadow below-right.
    glm::vec2 low{1e9f}, high{-1e9f};
    for (glm::vec2 corner :
         {glm::vec2(0, 0), glm::vec2(coverage.width, 0), glm::vec2(coverage.width, coverage.height),
          glm::vec2(0, coverage.height)}) {
        const glm::vec2 at = toScreen * (corner - centre);
        low = glm::min(low, at);
        high = glm::max(high, at + shadow + outline);
        low = glm::min(low, at - outline);
    }
    Label label;
    // One spare pixel on each side. A low of -10.3 gives offset -12, a high of 12.4 ends at 14,
    // and the size is 26.
    label.offset = glm::ivec2(glm::floor(low)) - 1;
    label.size = glm::ivec2(glm::ceil(high)) + 1 - label.offset;
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, label.size.x, label.size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    const glm::mat2 fromScreen = glm::inverse(toScreen);
    for (int y = 0; y < label.size.y; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < label.size.x; ++x) {
            // Goes from each target pixel back to the laid-out line, so a stretched or slanted
            // label has no holes. Subtracting the shadow or ring offset first asks whether text
            // lies that far away, which is what spreads the dark.
            const glm::vec2 p = glm::vec2(label.offset) + glm::vec2(x + 0.5f, y + 0.5f);
            const float text = coverage.Sample(fromScreen * p + centre);
            float dark = coverage.Sample(fromScreen * (p - shadow) + centre);
            for (const glm::vec2& ring : outlineRing)
                dark = std::max(dark, coverage.Sample(fromScreen * (p - ring * outline) + centre));
            row[x] = WhiteOverShadow(text, dark * outlineAlpha);
        }
    }
    if (shelves) {
        label.pixels.resize(static_cast<std::size_t>(label.size.x) * label.size.y);
        // Copied row by row because a surface's pitch may be wider than its pixels, while the kept
        // copy is packed tightly.
        for (int y = 0; y < label.size.y; ++y)
            std::memcpy(label.pixels.data() + static_cast<std::size_t>(y) * label.size.x,
                        static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch,
                        static_cast<std::size_t>(label.size.x) * 4);
    } else {
        label.texture = SDL_CreateTextureFromSurface(renderer, pixels);
        SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(pixels);
    return label;
}

// A matching generation means the stored position still holds. Otherwise the kept pixels are
// placed again, with no need to rebuild the label.
bool WorldTextPainter::PlaceOnShelf(Label& label) {
    if (label.shelfGeneration == shelves->generation()) return true;
    if (!shelves->Place(label.size, label.pixels.data(), label.size.x * 4, label.shelfPosition))
        return false;
    label.shelfGeneration = shelves->generation();
    return true;
}

void WorldTextPainter::Draw(const TextMesh& text, const glm::mat4& model, const FrameView& view) {
    if (text.text.empty() || text.color.a <= 0.f) return;
    const glm::vec3 origin{model[3]};
    // Skips text seen from behind: its local z axis has to point away from the eye.
    if (glm::dot(glm::vec3(model[2]), origin - view.eye) <= 0.f) return;
    // The label is small: the projection is as good as linear across it.
    glm::vec2 centre, alongX, alongY;
    if (!view.Project(origin, centre) ||
        !view.Project(glm::vec3(model * glm::vec4(1, 0, 0, 1)), alongX) ||
        !view.Project(glm::vec3(model * glm::vec4(0, 1, 0, 1)), alongY))
        return;
    // Screen pixels covered by one local unit along each axis, with the model's scale included.
    const glm::vec2 perX = alongX - centre, perY = alongY - centre;
    float characterSize = text.characterSize;
    float linePixels = glm::length(perY) * characterSize;
    if (linePixels < 3.f) return;
    GlyphCache::Line line =
        glyphs.LayOut(text.text, linePixels / lineHeightPerEm, text.bold, false);
    if (line.glyphs.empty() || line.height <= 0.f) return;
    // A line wider than its face is first drawn narrower, as a condensed face of the type would
    // be, down to the text's narrowest, and only then smaller: it never runs across the
    // neighbouring face, and its height, what the eye reads at a glance, gives way last.
    float condense = 1.f;
    if (const float wide = line.width / line.height * characterSize;
        text.maxWidth > 0.f && wide > text.maxWidth) {
        // For a width of 2, a maximum of 1.2 and narrowest 0.8, condense is 0.8 and shrink 0.75,
        // and 2 * 0.8 * 0.75 is 1.2 again.
        condense = std::max(text.narrowest, text.maxWidth / wide);
        if (const float shrink = text.maxWidth / (wide * condense); shrink < 1.f) {
            characterSize *= shrink;
            linePixels = glm::length(perY) * characterSize;
            if (linePixels < 3.f) return;
            line = glyphs.LayOut(text.text, linePixels / lineHeightPerEm, text.bold, false);
            if (line.glyphs.empty() || line.height <= 0.f) return;
        }
    }
    // From the laid-out line's pixels (y down) to screen pixels.
    const float unit = characterSize / line.height;
    const glm::mat2 toScreen{perX * unit * condense, -perY * unit};
    const float shadow = std::max(1.f, linePixels / 18.f);
    const float outline = std::max(1.f, linePixels / 16.f);
    const auto step = [](float v) { return std::lround(v * slantSteps); };
    // Colour is left out, since the image is white on black and the colour goes with the quad.
    // Shadow and outline are left out too: they follow from the line height in pixels, which the
    // font size and second column already fix.
    const std::string key = fmt::format("{}|{}|{}|{},{},{},{}", text.text, line.fontSize, text.bold,
                                        step(toScreen[0][0]), step(toScreen[0][1]),
                                        step(toScreen[1][0]), step(toScreen[1][1]));
    auto found = labels.find(key);
    if (found == labels.end())
        found = labels.emplace(key, MakeLabel(line, toScreen, shadow, outline)).first;
    Label& label = found->second;
    label.lastUsed = frame;
    // Rounding the centre puts the label's pixels on whole screen pixels, which keeps it sharp.
    const glm::vec2 topLeft = glm::round(centre) + glm::vec2(label.offset);
    const glm::vec2 bottomRight = topLeft + glm::vec2(label.size);
    const glm::vec2 corners[4] = {
        topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}};
    glm::vec2 low{0.f}, high{1.f};
    if (shelves) {
        // With no room on the shelves the label is not drawn this time, but it stays cached and
        // the next draw tries again.
        if (!PlaceOnShelf(label)) return;
        batch.Use(shelves->texture());
        low = glm::vec2(label.shelfPosition) / shelves->textureSize();
        high = glm::vec2(label.shelfPosition + label.size) / shelves->textureSize();
    } else {
        batch.Use(label.texture);
    }
    const glm::vec2 uvs[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    batch.AddQuad(corners, text.color, uvs);
}

void WorldTextPainter::EndFrame() {
    ++frame;
    std::erase_if(labels, [this](auto& entry) {
        if (frame - entry.second.lastUsed <= framesKept) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}
