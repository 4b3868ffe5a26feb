#pragma once

#include <glm/glm.hpp>

// The output the UI is laid out for, in pixels from the top-left: its size and the safe area (the
// part no notch or rounded corner covers) as x, y, width, height.
struct ScreenMetrics {
    glm::vec2 size{540.f, 960.f};
    glm::vec4 safeArea{0.f, 0.f, 540.f, 960.f};

    static ScreenMetrics Full(glm::vec2 size) { return {size, {0.f, 0.f, size.x, size.y}}; }

    // Anchors that make a child of a full-screen canvas span exactly the safe area: fractions of
    // the screen, y up from the bottom as the UI counts it.
    struct Anchors {
        glm::vec2 min;
        glm::vec2 max;
    };
    Anchors SafeAreaAnchors() const {
        return {{safeArea.x / size.x, 1.f - (safeArea.y + safeArea.w) / size.y},
                {(safeArea.x + safeArea.z) / size.x, 1.f - safeArea.y / size.y}};
    }
};
