#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

// Convex pieces of a flat drawing, in some local 2D frame, each with its own colour.
struct UiShape {
    std::vector<glm::vec2> corners;
    Color color{1.f};
};

// The sprites of the UI, drawn by code from convex pieces inside a rectangle (y up). Pieces come
// in drawing order; colours are the sprite's own, to be multiplied by the image's tint.
class UiShapes {
public:
    struct Box {
        glm::vec2 min, max;
        glm::vec2 size() const { return max - min; }
        glm::vec2 centre() const { return (min + max) * 0.5f; }
    };
    struct Options {
        float cornerRadius = 28.f;
        float edge = 12.f;  // a button's lower edge
        bool pressed = false;
    };

    // An unknown name gives a plain rectangle.
    static std::vector<UiShape> Sprite(std::string_view name, const Box& box,
                                       const Options& options);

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
