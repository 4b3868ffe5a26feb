#include "platform/render/VirtualCamera.h"

#include "platform/core/Transform.h"
#include "platform/render/EnabledSet.h"

namespace {
std::uint64_t enableCounter = 0;
}

void VirtualCamera::OnEnable() {
    enabledOrder = ++enableCounter;
    EnabledSet<VirtualCamera>::Add(this);
}

void VirtualCamera::OnDisable() { EnabledSet<VirtualCamera>::Remove(this); }

VirtualCamera* VirtualCamera::Highest(const World& world) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : EnabledSet<VirtualCamera>::In(world)) {
        if (!best || candidate->priority > best->priority ||
            (candidate->priority == best->priority && candidate->enabledOrder > best->enabledOrder))
            best = candidate;
    }
    return best;
}

CameraView VirtualCamera::View(float nearClipPlane, float farClipPlane) const {
    return {transform().position(), transform().rotation(), fieldOfView, nearClipPlane,
            farClipPlane};
}
