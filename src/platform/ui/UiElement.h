#pragma once

#include <glm/glm.hpp>

class Canvas;
class GameObject;
class RectTransform;

// One laid-out element of a canvas: where its rectangle is and how to get its points on screen.
struct UiElement {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    glm::mat4 toWorld{1.f};  // element-local reference units (origin at the pivot) to UI world
    glm::vec2 rectMin{0.f};  // the rectangle in element-local units
    glm::vec2 rectMax{0.f};
    float screenHeight = 0.f;
    float sinkPixels = 0.f;  // how far pressed buttons above it push it down
    bool catchesPointer = false;

    // Element-local point to window pixels (from the top-left).
    glm::vec2 ToScreen(glm::vec2 local) const {
        const glm::vec4 world = toWorld * glm::vec4(local, 0.f, 1.f);
        return {world.x, screenHeight - world.y + sinkPixels};
    }
    // Whether a window pixel falls inside the rectangle.
    bool Contains(glm::vec2 pixel) const;
};
