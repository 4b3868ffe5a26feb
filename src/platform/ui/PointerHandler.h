#pragma once

#include <glm/glm.hpp>

// What a UI element hears of the pointer. A component that wants to know when the pointer is
// pressed or released on its element inherits this next to Component; the event system finds it
// on the element under the pointer, or on the nearest parent that has one.
struct PointerEventData {
    glm::vec2 position{0.f};  // window pixels from the top-left
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    // To the element the press began on, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
};
