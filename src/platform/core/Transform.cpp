/*
 * Places objects in a tree and converts between local and world space. The local values are the
 * source of truth: world reads combine them up the parent chain, and world writes are turned back
 * into local ones. The pose cache is filled by the reads themselves, each level checking its
 * parent first and taking a new stamp when it recomputes. Changing the parent rewires both ends of
 * the link and can refit the local values so that the object stays in place.
 */
#include "platform/core/Transform.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/World.h"
#include "platform/core/GameObject.h"

namespace {

glm::quat FromEulerDegrees(const glm::vec3& degrees) {
    // Yaw, then pitch, then roll: the order a camera-and-board game expects.
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts on a vector first: roll, then pitch, then yaw about the parent's
    // axes. ToEulerDegrees relies on this exact order.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

float NormalizedDegrees(float degrees) {
    // fmod keeps the sign: -450 gives -90, which the next line turns into 270.
    float d = std::fmod(degrees, 360.f);
    if (d < 0) d += 360.f;
    if (d >= 359.9995f) d = 0;  // -0.0001 must read as 0, not 359.9999
    return d;
}

glm::vec3 ToEulerDegrees(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(q);  // m[column][row]
    // For this turn order m[2][1] is minus the sine of the pitch. Rounding can push it just past
    // 1, where asin would give NaN, hence the clamp. Pitch comes out between -90 and 90 before
    // normalizing, so (120, 0, 0) reads back as the equal turn (60, 180, 180).
    const float x = std::asin(std::clamp(-m[2][1], -1.f, 1.f));
    const float y = std::atan2(m[2][0], m[2][2]);
    const float z = std::atan2(m[0][1], m[1][1]);
    const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {NormalizedDegrees(d.x), NormalizedDegrees(d.y), NormalizedDegrees(d.z)};
}

float SafeDivide(float value, float by) { return by == 0.f ? 0.f : value / by; }

}  // namespace

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    const glm::vec3 inParent = localPosition + localRotation * (localScale * local);
    return parentTransform ? parentTransform->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    const glm::vec3 inParent =
        parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    // Undoes TransformPoint's steps in reverse: move, turn, scale. An axis scaled to zero has no
    // inverse and gives 0.
    const glm::vec3 unrotated = glm::inverse(localRotation) * (inParent - localPosition);
    return {SafeDivide(unrotated.x, localScale.x), SafeDivide(unrotated.y, localScale.y),
            SafeDivide(unrotated.z, localScale.z)};
}

bool Transform::LocalsAsSeen() const {
    return std::memcmp(&localPosition, &seenLocals.position, sizeof(glm::vec3)) == 0 &&
           std::memcmp(&localRotation, &seenLocals.rotation, sizeof(glm::quat)) == 0 &&
           std::memcmp(&localScale, &seenLocals.scale, sizeof(glm::vec3)) == 0;
}

void Transform::NoteLocals() const { seenLocals = {localPosition, localRotation, localScale}; }

// One counter serves the whole world, so a stamp taken by one transform is not handed to another.
std::uint64_t Transform::NextStamp() const { return ++owner->world().transformStamps; }

const Transform::WorldPose& Transform::RootPose() const {
    // A non-null seenParent means the pose was worked out under a parent, so it is stale for a
    // root even when the local values are unchanged.
    if (stamp == 0 || seenParent || !LocalsAsSeen()) {
        pose = {localPosition, localRotation, localScale};
        NoteLocals();
        seenParent = nullptr;
        stamp = NextStamp();
    }
    return pose;
}

// The parent's pose is checked first, and so on up to the root: each level costs a comparison
// while nothing moved, and the old walk's arithmetic when something did.
const Transform::WorldPose& Transform::ChildPose() const {
    // Must come before the parent's stamp is read, since this call is what brings that stamp up to
    // date.
    const WorldPose& above = parentTransform->worldPose();
    const std::uint64_t aboveStamp = parentTransform->stamp;
    if (stamp == 0 || seenParent != parentTransform || seenParentStamp != aboveStamp ||
        !LocalsAsSeen()) {
        // Walks the real chain, because the combined rotation and scale in above can't give the
        // same point. With a grandparent scaled (2, 1, 1) and a parent turned 90 degrees about z,
        // local (1, 0, 0) lands at (0, 1, 0); above's values would give (0, 2, 0).
        pose.position = parentTransform->TransformPoint(localPosition);
        pose.rotation = above.rotation * localRotation;
        pose.lossyScale = above.lossyScale * localScale;
        NoteLocals();
        seenParent = parentTransform;
        seenParentStamp = aboveStamp;
        stamp = NextStamp();
    }
    return pose;
}

void Transform::SetRotation(const glm::quat& world) {
    localRotation = parentTransform ? glm::inverse(parentTransform->rotation()) * world : world;
}

glm::vec3 Transform::localEulerAngles() const { return ToEulerDegrees(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = FromEulerDegrees(degrees);
}
glm::vec3 Transform::eulerAngles() const { return ToEulerDegrees(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEulerDegrees(degrees)); }

glm::mat4 Transform::LocalMatrix() const {
    return glm::translate(glm::mat4(1.f), localPosition) * glm::mat4_cast(localRotation) *
           glm::scale(glm::mat4(1.f), localScale);
}

glm::mat4 Transform::localToWorldMatrix() const {
    return parentTransform ? parentTransform->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

// A transform counts as its own child, which also makes SetParent refuse to put an object under
// itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPosition) {
    if (newParent == parentTransform) return;
    if (newParent && newParent->IsChildOf(*this)) {
        spdlog::error("Cannot parent \"{}\" under its own descendant \"{}\"", owner->name,
                      newParent->owner->name);
        return;
    }
    // Every part of a new ball is put under its parent as it is made: the world pose is worked
    // out only when it is kept, and the scene only when the object becomes a root.
    glm::vec3 worldPosition{0.f};
    glm::quat worldRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 worldScale{1.f};
    if (keepWorldPosition) {
        // Read before Detach, while the old parent still shapes these values.
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }
    Scene* formerScene = newParent ? nullptr : owner->scene();

    Detach();
    parentTransform = newParent;
    if (newParent) {
        // A ball is made with three children: room for them at once, not three growths.
        if (newParent->children.empty()) newParent->children.reserve(4);
        newParent->children.push_back(this);
    } else {
        owner->ownScene = formerScene;
    }
    if (keepWorldPosition) {
        // The setters convert through parentTransform, so the new parent must already be in place.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.f);
        // World scale 1 under a parent of scale 2 becomes local 0.5; a zero parent axis gives 0.
        localScale = {SafeDivide(worldScale.x, parentScale.x),
                      SafeDivide(worldScale.y, parentScale.y),
                      SafeDivide(worldScale.z, parentScale.z)};
    }
    owner->RefreshActiveInTree();
}

void Transform::Detach() {
    if (!parentTransform) return;
    // Later siblings move down one index and keep their order.
    std::erase(parentTransform->children, this);
    parentTransform = nullptr;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[index];
}

std::size_t Transform::SiblingCount() const {
    // A root counts as its own single sibling.
    return parentTransform ? parentTransform->children.size() : 1;
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    const auto& siblings = parentTransform->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;
    auto& siblings = parentTransform->children;
    std::erase(siblings, this);
    // Clamped after the removal, so the size is the last slot: with three children, index 5
    // becomes 2 and the child goes to the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children) {
        if (child->owner->name != head) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name: for "A/B", a first A without a B is passed over and the next
        // A is tried.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}
