#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Color.h"

// Convex pieces of a flat drawing, in some local 2D frame, each with its own colour.
struct UiShape {
    std::vector<glm::vec2> corners;
    Color color{1.f};
};

// What sprites are drawn with: convex pieces inside a rectangle (y up), built from these helpers.
// A sprite's pieces come in drawing order; their colours are the sprite's own, to be multiplied by
// the image's tint.
class UiShapes {
public:
    struct Box {
        glm::vec2 min, max;
        glm::vec2 size() const { return max - min; }
        glm::vec2 centre() const { return (min + max) * 0.5f; }
    };
    // How the image asks for its sprite.
    struct Options {
        float cornerRadius = 28.f;
        float edge = 12.f;  // a button's lower edge
        bool pressed = false;
    };

    // The largest square centred in the box: icons keep their proportions in any rectangle.
    static Box Square(const Box& box);
    // The point at fractions u across and v up the box.
    static glm::vec2 At(const Box& box, float u, float v);
    static std::vector<glm::vec2> Rect(glm::vec2 min, glm::vec2 max);
    static std::vector<glm::vec2> Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c);
    static std::vector<glm::vec2> RoundedRect(const Box& box, float radius);
    static std::vector<glm::vec2> Circle(glm::vec2 centre, float radius, int segments = 32);
    // A thick arc as quads, angles in radians counter-clockwise from +x.
    static void Arc(std::vector<UiShape>& out, glm::vec2 centre, float radius, float thickness,
                    float from, float to, const Color& color, int segments = 12);
    static std::vector<glm::vec2> Bar(glm::vec2 from, glm::vec2 to, float thickness);

    // The part of a convex polygon on the side of the line where dot(p, normal) <= limit.
    static std::vector<glm::vec2> Clip(const std::vector<glm::vec2>& polygon, glm::vec2 normal,
                                       float limit);
};
