#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A UI text label, in the system font (DejaVu Sans, bold for numbers and buttons), within its
// element's rectangle. Lines break at '\n'.
class Text final : public Component {
public:
    std::string text;
    Color color{1.f};
    float fontSize = 36.f;  // pixels at the 1080 × 1920 reference
    bool bold = false;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool shrinkToFit = true;     // a line wider than the rectangle is drawn smaller, not cut
    bool raycastTarget = false;  // whether the label catches the pointer
};
