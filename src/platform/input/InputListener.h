#pragma once

#include <glm/glm.hpp>

#include "platform/ui/ScreenMetrics.h"

class Button;

// Hears what reaches a world's pointer from outside, as it arrives and in that order: every sample
// queued for the next input phase, every button clicked without the pointer (the driver's press),
// just before its click runs, and every change of the screen. That is all a recorder needs to play
// a session again: what the game makes of it follows from the state and the frame it arrives
// before.
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void PointerQueued(bool down, glm::vec2 windowPixels) = 0;
    virtual void PointerMoveQueued(glm::vec2 windowPixels) = 0;
    virtual void ButtonClicked(const Button& button) = 0;
    virtual void ScreenChanged(const ScreenMetrics& screen) = 0;
};
