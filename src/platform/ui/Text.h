#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

// A UI text label.
class Text : public Component {
public:
    std::string text;
    Color color{1.f};
    float fontSize = 36.f;  // pixels at the 1080 × 1920 reference
    bool bold = false;
};
