/*
 * Builds the matrix that takes world points to clip space from a camera's pose and lens.
 */
#include "platform/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

glm::mat4 CameraView::ViewProjection(glm::vec2 screenSize) const {
    // A screen of zero height gets aspect 1 instead of a division by zero.
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.f;
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
    const glm::mat4 pose = glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation);
    return projection * glm::inverse(pose);
}
