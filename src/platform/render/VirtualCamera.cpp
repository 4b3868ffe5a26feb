/*
 * Cameras list themselves with their world while enabled; the highest in priority is picked from
 * that list, and View packs its pose and lens.
 */
#include "platform/render/VirtualCamera.h"

#include "platform/World.h"
#include "platform/core/Transform.h"

void VirtualCamera::OnEnable() { world().enabledComponents.Add(this); }

void VirtualCamera::OnDisable() { world().enabledComponents.Remove(this); }

// Null when no camera is enabled. Priorities 10, 20, 20, in that order, give the third.
VirtualCamera* VirtualCamera::Highest(const World& world) {
    // Oldest first, so a later one of the same priority takes over.
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : world.enabledComponents.Of<VirtualCamera>())
        if (!best || candidate->priority >= best->priority) best = candidate;
    return best;
}

CameraView VirtualCamera::View(float nearClipPlane, float farClipPlane) const {
    return {transform().position(), transform().rotation(), fieldOfView, nearClipPlane,
            farClipPlane};
}
