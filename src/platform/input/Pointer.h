#pragma once

#include <glm/glm.hpp>

// The one pointer of the game: the mouse, or the first finger on the screen (a second finger is
// ignored: the game is played with one). Read it in Update; it changes only in the input phase.
struct Pointer {
    glm::vec2 position{0.f};  // window pixels from the top-left
    bool isDown = false;      // held now
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};
