#pragma once

#include <glm/glm.hpp>

#include "platform/render/CameraView.h"

// One frame's camera, reduced to what drawing needs: the projection to pixels (from the top-left)
// and where the eye is.
struct FrameView {
    FrameView(const CameraView& camera, glm::vec2 screenSize);

    glm::mat4 viewProjection;
    glm::vec3 eye;
    glm::vec3 forward;
    glm::vec2 screenSize;
    float focalPixels;  // pixels per world unit at distance 1
    float nearPlane;

    // False for points behind the near plane, which the painter drops with their shape.
    bool Project(const glm::vec3& world, glm::vec2& pixel) const;
    float Depth(const glm::vec3& world) const { return glm::dot(world - eye, forward); }
    bool Faces(const glm::vec3& point, const glm::vec3& normal) const {
        return glm::dot(normal, eye - point) > 0.f;
    }
};
