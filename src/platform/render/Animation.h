#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/AnimationClips.h"

// Plays named clips of its object's own motion (a ball's squash as it jumps), from the clips its
// world has registered. Play starts a clip from its beginning; the backend animates it from the
// moment it was played.
class Animation final : public Component {
public:
    std::string clip;        // the clip playing; empty before the first
    double playedAt = -1.0;  // game time the clip started

    void Play(std::string clipName);

    // The scale the clip gives its object at that game time, on top of the transform's: (1, 1, 1)
    // outside the clip's length, and for a name the world has no clip for.
    glm::vec3 ScaleAt(double now) const;

private:
    const AnimationClips::Clip* playing = nullptr;
};
