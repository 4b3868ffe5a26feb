#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Where the picture is taken from: a pose and a lens. A camera's own transform gives one, or the
// virtual camera that drives it.
struct CameraView {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;

    // World to clip space for a screen of that many pixels. Like the scenes' coordinates it is
    // left-handed: the camera looks along its +z, +x is to the right on screen.
    glm::mat4 ViewProjection(glm::vec2 screenSize) const;
    glm::vec3 forward() const { return rotation * glm::vec3(0, 0, 1); }
};
