#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/physics/Ray.h"
#include "platform/render/CameraView.h"

// The camera that draws the world. Screen points are window pixels from the top-left corner, the
// way the pointer reports them.
class Camera final : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    // The background is a vertical gradient; give both the same colour for a plain clear.
    Color backgroundTop{0.f, 0.f, 0.f, 1.f};
    Color backgroundBottom{0.f, 0.f, 0.f, 1.f};

    // The camera that draws: the first active one tagged "MainCamera", else the first active one.
    static Camera* Main(const World& world);

    // What this camera shows now: the highest-priority virtual camera's view when one is active,
    // otherwise its own transform and lens.
    CameraView View() const;

    // x, y in pixels from the top-left; z is the distance in front of the camera (negative behind).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
    // From the camera through that pixel, direction of unit length.
    Ray ScreenPointToRay(glm::vec2 pixel, glm::vec2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;
};
