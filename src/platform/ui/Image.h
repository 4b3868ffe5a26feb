#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

// A UI image: a tinted sprite, possibly partly filled (sliders, timers).
class Image : public Component {
public:
    Color color{1.f};
    float fillAmount = 1.f;  // 0..1
    std::string sprite;      // name of a sprite drawn by code; empty: a plain rectangle
};
