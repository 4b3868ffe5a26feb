#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

// On the play button: whether a finger is holding it. The launcher ignores taps on locks while it
// is held, so a press meant to start the turn never buys a row as well.
class StartShootButtonController : public Component, public PointerHandler {
public:
    bool isSelected = false;  // true from the press on the button to the release

    void Start() override { isSelected = false; }
    void OnPointerDown(const PointerEventData& /*event*/) override { isSelected = true; }
    void OnPointerUp(const PointerEventData& /*event*/) override { isSelected = false; }
    // A hidden button hears no release: it is not held any more.
    void OnDisable() override { isSelected = false; }
};
