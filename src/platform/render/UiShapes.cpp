/*
 * Computes the corner lists that sprites are assembled from. Most helpers return a single outline
 * and leave its colour to the caller, while Arc appends coloured quads to a list, since a bent
 * band is not convex. Outlines are closed implicitly: the last corner joins the first and is not
 * repeated.
 */
#include "platform/render/UiShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float pi = std::numbers::pi_v<float>;
}  // namespace

UiShapes::Box UiShapes::Square(const Box& box) {
    const float side = std::min(box.size().x, box.size().y);
    const glm::vec2 half{side * 0.5f};
    return {box.centre() - half, box.centre() + half};
}

glm::vec2 UiShapes::At(const Box& box, float u, float v) {
    return box.min + box.size() * glm::vec2(u, v);
}

std::vector<glm::vec2> UiShapes::Rect(glm::vec2 min, glm::vec2 max) {
    return {min, {max.x, min.y}, max, {min.x, max.y}};
}

std::vector<glm::vec2> UiShapes::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return {a, b, c};
}

std::vector<glm::vec2> UiShapes::RoundedRect(const Box& box, float radius) {
    // The radius stops at half the shorter side, so opposite corners can't overlap: a 100 by 40
    // box asked for 28 gets 20.
    const float r = std::clamp(radius, 0.f, std::min(box.size().x, box.size().y) * 0.5f);
    if (r <= 0.5f) return Rect(box.min, box.max);
    constexpr int steps = 6;
    // Counter-clockwise from the bottom right with y up, matching the start angles below, which
    // begin at -90° and advance 90° a corner; reordering one without the other would cross the
    // outline.
    const glm::vec2 centres[4] = {{box.max.x - r, box.min.y + r},
                                  {box.max.x - r, box.max.y - r},
                                  {box.min.x + r, box.max.y - r},
                                  {box.min.x + r, box.min.y + r}};
    std::vector<glm::vec2> out;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -pi * 0.5f + corner * pi * 0.5f;
        // Both ends of the quarter turn are included, giving 7 points a corner; the straight sides
        // are the gaps between corners.
        for (int i = 0; i <= steps; ++i) {
            const float a = start + pi * 0.5f * i / steps;
            out.push_back(centres[corner] + glm::vec2(std::cos(a), std::sin(a)) * r);
        }
    }
    return out;
}

std::vector<glm::vec2> UiShapes::Circle(glm::vec2 centre, float radius, int segments) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.f * pi * i / segments;
        out.push_back(centre + glm::vec2(std::cos(a), std::sin(a)) * radius);
    }
    return out;
}

void UiShapes::Arc(std::vector<UiShape>& out, glm::vec2 centre, float radius, float thickness,
                   float from, float to, const Color& color, int segments) {
    // The radius is the middle of the band: radius 10 with thickness 4 covers 8 to 12.
    const float inner = radius - thickness * 0.5f, outer = radius + thickness * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = from + (to - from) * i / segments;
        // Computed just as the next quad's a0, so neighbouring quads share an edge without a gap.
        const float a1 = from + (to - from) * (i + 1) / segments;
        const glm::vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        out.push_back(
            {{centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, centre + d1 * inner},
             color});
    }
}

std::vector<glm::vec2> UiShapes::Bar(glm::vec2 from, glm::vec2 to, float thickness) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    // Equal end points have no direction to divide by, so the bar is empty.
    if (length <= 0.f) return {};
    const glm::vec2 side = glm::vec2(-d.y, d.x) / length * (thickness * 0.5f);
    return {from + side, to + side, to - side, from - side};
}

std::vector<glm::vec2> UiShapes::Clip(const std::vector<glm::vec2>& polygon, glm::vec2 normal,
                                      float limit) {
    std::vector<glm::vec2> out;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = polygon[i], b = polygon[(i + 1) % n];
        // Signed distances past the line, scaled by the normal's length; limit is in that same
        // scale, so the normal need not be a unit vector.
        const float da = glm::dot(a, normal) - limit, db = glm::dot(b, normal) - limit;
        if (da <= 0.f) out.push_back(a);
        // Strict signs leave out a corner lying on the line, already kept above, so it isn't added
        // twice. With da = -1 and db = 3 the cut falls a quarter of the way from a to b.
        if ((da < 0.f && db > 0.f) || (da > 0.f && db < 0.f))
            out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}
