#pragma once

#include <glm/glm.hpp>

#include "platform/ui/ScreenMetrics.h"

// The screen a world is shown on, as its front end reports it: the size in pixels and the safe
// area, the part that no notch, camera cut-out or rounded corner covers. A desktop window's safe
// area is the whole window. A tester may give a phone's, in pixels of a screen of a stated size:
// it keeps its place relative to the screen when the window is resized or goes full screen.
class DeviceScreen {
public:
    glm::vec2 size() const { return pixels; }
    // Set by the front end whenever its output changes size.
    void SetSize(glm::vec2 size) { pixels = size; }

    // The safe area as x, y, width, height from the top-left of a screen of `screen` pixels. A
    // rectangle that does not lie on that screen with a size of its own is a caller's error.
    void SetSafeArea(glm::vec4 area, glm::vec2 screen);
    void ClearSafeArea() { fraction = {0.f, 0.f, 1.f, 1.f}; }

    // The size and the safe area in pixels now.
    ScreenMetrics metrics() const { return MetricsFor(pixels); }
    // As on an output of that size.
    ScreenMetrics MetricsFor(glm::vec2 size) const;

private:
    glm::vec2 pixels{540.f, 960.f};
    glm::vec4 fraction{0.f, 0.f, 1.f, 1.f};  // the safe area as fractions of the screen
};
