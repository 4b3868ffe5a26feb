#include "platform/render/sdl/EffectPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sdl/FlatTiles.h"

namespace {

// The white core of a sparkle, across, as a part of its star.
constexpr float sparkleCore = 0.4f;

// How many pixels across a particle is drawn: it shrinks as it ages and with its distance. The
// box of an effect known before drawing it is worked out with the same sum, so the two cannot
// drift apart.
float AcrossPixels(const ParticleEffect::Particle& p, const FrameView& view) {
    return p.size * (1.f - 0.6f * p.age) * view.focalPixels /
           std::max(view.Depth(p.position), view.nearPlane);
}

}  // namespace

bool EffectPainter::Project(const std::vector<RibbonPoint>& points, const FrameView& view,
                            std::vector<glm::vec2>& screen, std::vector<float>& halfWidth) {
    if (points.size() < 2) return false;
    screen.resize(points.size());
    halfWidth.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!view.Project(points[i].position, screen[i])) return false;
        halfWidth[i] = 0.5f * points[i].width * view.focalPixels /
                       std::max(view.Depth(points[i].position), view.nearPlane);
    }
    return true;
}

void EffectPainter::DrawRibbon(const std::vector<RibbonPoint>& points, const FrameView& view) {
    std::vector<glm::vec2> screen;
    std::vector<float> halfWidth;
    if (!Project(points, view, screen, halfWidth)) return;
    batch.Use(nullptr);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec2 along = screen[i + 1] - screen[i];
        const float length = glm::length(along);
        if (length < 0.01f) continue;
        const glm::vec2 side = glm::vec2(-along.y, along.x) / length;
        const glm::vec2 corners[4] = {
            screen[i] + side * halfWidth[i], screen[i + 1] + side * halfWidth[i + 1],
            screen[i + 1] - side * halfWidth[i + 1], screen[i] - side * halfWidth[i]};
        const Color colors[4] = {points[i].color, points[i + 1].color, points[i + 1].color,
                                 points[i].color};
        batch.AddQuad(corners, colors);
    }
}

// A streak is soft across as well as along: it is drawn with the streak sprite stretched across
// it, a solid core fading to nothing at either edge, so it has no hard rim at any width. The
// edges at a point follow the mean direction of its two pieces, so the pieces join without
// notches. Sharing the sprites' texture, streaks batch with the balls they follow.
void EffectPainter::DrawSoftRibbon(const std::vector<RibbonPoint>& points, const FrameView& view) {
    const std::size_t n = points.size();
    std::vector<glm::vec2> screen;
    std::vector<float> halfWidth;
    if (!Project(points, view, screen, halfWidth)) return;
    // Where the output is ours, the streak is drawn by our own code from the sprite's middle
    // row: SDL's textured triangles cost most of a busy frame.
    if (SDL_Surface* output = batch.WritableOutput()) {
        DrawStreakDirectly(screen, halfWidth, points, output);
        return;
    }
    batch.Use(sprites.texture());
    // Across the widest cell's middle row, half a texel in from either side.
    const glm::vec4 cell = sprites.Cell(SpriteSheet::Sprite::Streak, SpriteSheet::maxSize);
    const float texel = (cell.z - cell.x) / SpriteSheet::maxSize;
    const float row = 0.5f * (cell.y + cell.w);
    const glm::vec2 leftUv{cell.x + 0.5f * texel, row}, rightUv{cell.z - 0.5f * texel, row};
    glm::vec2 side{0.f};
    int previous = -1;  // first of the last point's two vertices
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 along = screen[std::min(i + 1, n - 1)] - screen[i > 0 ? i - 1 : 0];
        const float length = glm::length(along);
        if (length >= 0.01f) side = glm::vec2(-along.y, along.x) / length;
        if (side == glm::vec2(0.f)) continue;  // no direction yet: the streak has not moved
        const glm::vec2 edge = side * halfWidth[i];
        const int first = batch.AddVertex(screen[i] + edge, points[i].color, leftUv);
        batch.AddVertex(screen[i] - edge, points[i].color, rightUv);
        if (previous >= 0) {
            batch.AddTriangle(previous, first, first + 1);
            batch.AddTriangle(previous, first + 1, previous + 1);
        }
        previous = first;
    }
}

// The same triangles as above, u in texels of the streak's middle row, from the first texel's
// to the last's, as SDL takes texture coordinates: to whole texels.
void EffectPainter::DrawStreakDirectly(const std::vector<glm::vec2>& screen,
                                       const std::vector<float>& halfWidth,
                                       const std::vector<RibbonPoint>& points,
                                       SDL_Surface* output) {
    constexpr int texels = SpriteSheet::maxSize;
    const Uint32* middleRow =
        sprites.Pixels(SpriteSheet::Sprite::Streak, texels) + texels * (texels / 2);
    // A streak has one colour; only its alpha changes along it: its texels are tinted once.
    Uint32 tinted[texels];
    FlatTiles::TintTexels(middleRow, texels, ToSdlColor(points.front().color), tinted);
    const std::size_t n = points.size();
    glm::vec2 side{0.f};
    bool started = false;
    SDL_Vertex last[2];
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 along = screen[std::min(i + 1, n - 1)] - screen[i > 0 ? i - 1 : 0];
        const float length = glm::length(along);
        if (length >= 0.01f) side = glm::vec2(-along.y, along.x) / length;
        if (side == glm::vec2(0.f)) continue;
        const glm::vec2 a = screen[i] + side * halfWidth[i], b = screen[i] - side * halfWidth[i];
        const SDL_Color color = ToSdlColor(points[i].color);
        const SDL_Vertex next[2] = {{{a.x, a.y}, color, {0.f, 0.f}},
                                    {{b.x, b.y}, color, {texels - 1.f, 0.f}}};
        if (started) {
            const SDL_Vertex first[3] = {last[0], next[0], next[1]};
            const SDL_Vertex second[3] = {last[0], next[1], last[1]};
            FlatTiles::FillStreakTriangle(first, tinted, texels, output);
            FlatTiles::FillStreakTriangle(second, tinted, texels, output);
        }
        for (const SDL_Vertex& v : next)
            batch.Touch({v.position.x, v.position.y}, {v.position.x, v.position.y});
        last[0] = next[0];
        last[1] = next[1];
        started = true;
    }
}

// Thinning and fading together, the opacity faster than the width, so the streak reads as the
// ball's motion rather than as a shape of its own.
std::vector<EffectPainter::RibbonPoint> EffectPainter::StreakOf(const TrailRenderer& trail,
                                                                const glm::vec3& head, float now) {
    const std::vector<TrailRenderer::StreakPoint> streak = trail.Streak(head, now);
    std::vector<RibbonPoint> points;
    points.reserve(streak.size());
    for (const TrailRenderer::StreakPoint& p : streak) {
        const float left = 1.f - p.fade;
        points.push_back({p.position,
                          trail.width * left,
                          {glm::vec3(trail.color), trail.color.a * std::pow(left, 1.5f)}});
    }
    return points;
}

void EffectPainter::Draw(const TrailRenderer& trail, const glm::vec3& head, float now,
                         const FrameView& view) {
    DrawSoftRibbon(StreakOf(trail, head, now), view);
}

bool EffectPainter::BoxBeforeDrawing(const TrailRenderer& trail, const glm::vec3& head, float now,
                                     const FrameView& view, glm::vec4& box) const {
    box = {1e30f, 1e30f, -1e30f, -1e30f};
    std::vector<glm::vec2> screen;
    std::vector<float> halfWidth;
    if (!Project(StreakOf(trail, head, now), view, screen, halfWidth)) return true;
    // Every corner of the streak lies within half its width of its point.
    for (std::size_t i = 0; i < screen.size(); ++i)
        box = {std::min(box.x, screen[i].x - halfWidth[i]),
               std::min(box.y, screen[i].y - halfWidth[i]),
               std::max(box.z, screen[i].x + halfWidth[i]),
               std::max(box.w, screen[i].y + halfWidth[i])};
    return true;
}

void EffectPainter::Draw(const LineRenderer& line, const FrameView& view) {
    const std::size_t n = line.positions.size();
    std::vector<RibbonPoint> points;
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.f;
        points.push_back({line.positions[i],
                          line.startWidth + (line.endWidth - line.startWidth) * t,
                          glm::mix(line.startColor, line.endColor, t)});
    }
    DrawRibbon(points, view);
}

// A sparkle is its star in the effect's colour with a small white core over it.
void EffectPainter::Draw(const ParticleEffect& effect, double now, const FrameView& view) {
    if (effect.playedAt < 0.0 || now - effect.playedAt >= effect.duration) return;
    const SpriteSheet::Sprite sprite =
        effect.shape == ParticleShape::Piece     ? SpriteSheet::Sprite::Square
        : effect.shape == ParticleShape::Disc    ? SpriteSheet::Sprite::Disc
        : effect.shape == ParticleShape::Sparkle ? SpriteSheet::Sprite::Sparkle
                                                 : SpriteSheet::Sprite::SoftDot;
    for (int i = 0; i < effect.count; ++i) {
        const ParticleEffect::Particle p = effect.ParticleAt(i, now);
        glm::vec2 pixel;
        if (!view.Project(p.position, pixel)) continue;
        const float across = AcrossPixels(p, view);
        const float opacity = (1.f - p.age) * p.brightness;
        AddSprite(sprite, pixel, across, {glm::vec3(effect.color), effect.color.a * opacity});
        if (effect.shape == ParticleShape::Sparkle)
            AddSprite(SpriteSheet::Sprite::SoftDot, pixel, across * sparkleCore,
                      {1.f, 1.f, 1.f, effect.color.a * opacity});
    }
}

bool EffectPainter::BoxBeforeDrawing(const ParticleEffect& effect, double now,
                                     const FrameView& view, glm::vec4& box) const {
    box = {1e30f, 1e30f, -1e30f, -1e30f};  // nothing: an effect not playing draws nothing
    if (effect.playedAt < 0.0 || now - effect.playedAt >= effect.duration) return true;
    for (int i = 0; i < effect.count; ++i) {
        const ParticleEffect::Particle p = effect.ParticleAt(i, now);
        glm::vec2 pixel;
        if (!view.Project(p.position, pixel)) continue;
        const float across = AcrossPixels(p, view);
        const float half =
            0.5f * static_cast<float>(
                       std::clamp(static_cast<int>(std::lround(across)), 1, SpriteSheet::maxSize)) +
            1.f;
        box = {std::min(box.x, pixel.x - half), std::min(box.y, pixel.y - half),
               std::max(box.z, pixel.x + half), std::max(box.w, pixel.y + half)};
    }
    return true;
}

// Whole pixels, so that the software renderer blits the sprite drawn for that size.
void EffectPainter::AddSprite(SpriteSheet::Sprite sprite, glm::vec2 centre, float across,
                              const Color& color) {
    const int size = std::clamp(static_cast<int>(std::lround(across)), 1, SpriteSheet::maxSize);
    const glm::vec2 origin = glm::round(centre - glm::vec2(size * 0.5f));
    const glm::vec2 far = origin + glm::vec2(static_cast<float>(size));
    const SDL_FRect target{origin.x, origin.y, far.x - origin.x, far.y - origin.y};
    batch.AddSprite(sprites, sprite, size, target, color);
}
