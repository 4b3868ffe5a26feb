#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

// A pressable UI element. It always catches the pointer, interactable or not. A press and release
// on it runs onClick; boundOperation names what the click does ("StartGame"), so the test driver's
// `press StartGame` can find it. A click also plays the world's clip named clickSound, when the
// world has one.
class Button final : public Component {
public:
    static constexpr const char* defaultClickSound = "click";

    bool interactable = true;
    std::function<void()> onClick;
    std::string boundOperation;
    // The clip a click plays; empty for a silent button.
    std::string clickSound = defaultClickSound;
    float pressDepth = 12.f;  // reference pixels the face sinks while held

    // Held down by the pointer, and the pointer is still over it: drawn sunk.
    bool isPressed() const { return pressedLook; }
    // Active, enabled and interactable: what a tap or the driver may click, unless something
    // drawn over it catches the pointer first (EventSystem::PressableButtons).
    bool IsPressable() const { return interactable && isActiveAndEnabled(); }

private:
    friend class EventSystem;
    bool pressedLook = false;
};
