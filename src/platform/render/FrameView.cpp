/*
 * Derives one frame's drawing values from a camera, then maps world points to pixels with them.
 */
#include "platform/render/FrameView.h"

#include <cmath>

FrameView::FrameView(const CameraView& camera, glm::vec2 screenSize)
    : viewProjection(camera.ViewProjection(screenSize)),
      eye(camera.position),
      forward(camera.forward()),
      screenSize(screenSize),
      focalPixels(screenSize.y * 0.5f / std::tan(glm::radians(camera.fieldOfView) * 0.5f)),
      nearPlane(camera.nearClipPlane) {}

bool FrameView::Project(const glm::vec3& world, glm::vec2& pixel) const {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.f);
    // With this projection clip.w is the depth along the view axis; testing it first keeps the
    // division away from zero.
    if (clip.w < nearPlane) return false;
    pixel = {(clip.x / clip.w * 0.5f + 0.5f) * screenSize.x,
             (0.5f - clip.y / clip.w * 0.5f) * screenSize.y};
    return true;
}
