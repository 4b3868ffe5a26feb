#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A UI image: a tinted sprite, possibly partly filled (sliders, timers). Sprites are drawn by code;
// the name is one of the world's sprite registry (the plain ones of UiSprites, "RoundedPanel",
// "Button", "ArrowUp", "SoundOn", ..., and those the game registers). An unknown name draws a
// plain rectangle.
class Image final : public Component {
public:
    Color color{1.f};
    float fillAmount = 1.f;  // 0..1
    std::string sprite;      // name of a sprite drawn by code; empty: a plain rectangle
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;  // fill from the right (top; counter-clockwise for radial)
    // Whether the image catches the pointer. Buttons always do; a full-screen panel background
    // must not, or taps on the world behind it would never arrive.
    bool raycastTarget = false;
    float cornerRadius = 28.f;  // reference pixels, for the rounded sprites
};
