#pragma once

#include "platform/core/Component.h"
#include "platform/render/CameraView.h"

class World;

// A pose the camera can take. Of all active ones the highest priority drives the view; between
// equal priorities the one enabled last wins, so showing a screen's camera takes over at once.
class VirtualCamera final : public Component {
public:
    int priority = 10;
    float fieldOfView = 60.f;  // vertical, degrees

    static VirtualCamera* Highest(const World& world);
    CameraView View(float nearClipPlane, float farClipPlane) const;

    void OnEnable() override;
    void OnDisable() override;
};
