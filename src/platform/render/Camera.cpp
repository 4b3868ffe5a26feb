/*
 * Picks the main camera and converts between world points and screen pixels, whose y grows
 * downwards. Both conversions start from View, where the highest virtual camera, if there is one,
 * supplies the view in place of this camera's own transform and field of view. Main sees only
 * cameras that OnEnable has registered.
 */
#include "platform/render/Camera.h"

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/VirtualCamera.h"

Camera* Camera::Main(const World& world) {
    const std::vector<Camera*> cameras = world.enabledComponents.Of<Camera>();
    for (Camera* camera : cameras)
        if (camera->gameObject().tag == "MainCamera") return camera;
    return cameras.empty() ? nullptr : cameras.front();
}

CameraView Camera::View() const {
    if (const VirtualCamera* driver = VirtualCamera::Highest(world()))
        return driver->View(nearClipPlane, farClipPlane);
    return {transform().position(), transform().rotation(), fieldOfView, nearClipPlane,
            farClipPlane};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    const CameraView view = View();
    const glm::vec4 clip = view.ViewProjection(screenSize) * glm::vec4(world, 1.f);
    const float depth = glm::dot(world - view.position, view.forward());
    // Avoids dividing by zero while still returning the depth, which is negative for points behind
    // the camera.
    if (clip.w == 0.f) return {0.f, 0.f, depth};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, depth};
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel, glm::vec2 screenSize) const {
    const CameraView view = View();
    const glm::vec2 ndc{pixel.x / screenSize.x * 2.f - 1.f, 1.f - pixel.y / screenSize.y * 2.f};
    const float tanHalf = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    const float aspect = screenSize.x / screenSize.y;
    // A point one unit ahead: with a 90 degree field of view on a 200 by 100 screen, pixel (200,
    // 50) gives (2, 0, 1).
    const glm::vec3 local{ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.f};
    return Ray{view.position, glm::normalize(view.rotation * local)};
}

void Camera::OnEnable() { world().enabledComponents.Add(this); }
void Camera::OnDisable() { world().enabledComponents.Remove(this); }
