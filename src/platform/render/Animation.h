#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Component.h"

// Named clips of its object's own motion (a ball's squash as it jumps). Play starts a clip from
// its beginning; the backend animates it from the moment it was played.
class Animation : public Component {
public:
    std::string clip;        // the clip playing; empty before the first
    double playedAt = -1.0;  // game time the clip started

    void Play(std::string clipName);

    // The squash and stretch the clip gives its object at that game time, as a scale on top of
    // the transform's (1, 1, 1 outside a clip). "Jump" squashes, stretches up and settles in
    // jumpClipSeconds; other names move nothing.
    glm::vec3 ScaleAt(double now) const;
    static constexpr float jumpClipSeconds = 0.3f;
};
