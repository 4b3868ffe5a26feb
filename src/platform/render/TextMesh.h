#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

// Text drawn in the world, on the plane of its object (a cube's face), facing along its forward.
class TextMesh final : public Component {
public:
    std::string text;
    Color color{1.f};
    float characterSize = 0.25f;  // world units per line height
    bool bold = true;
    // World units along the object's x; a wider line is drawn narrower, then smaller (0: any).
    float maxWidth = 0.f;
    // How narrow a line too wide for maxWidth may be drawn (of its width) before it is drawn
    // smaller: its height, what the eye reads at a glance, gives way last.
    float narrowest = 0.75f;
};
