#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <string_view>
#include <vector>

class GameObject;

// Place of an object in the hierarchy and in space. Children keep their order: the game addresses
// many of them by index, so GetChild(i) is a contract.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner; }

    glm::vec3 localPosition{0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale{1.f};

    // Where the object is in the world, kept from one read to the next and worked out again
    // only when its own local values, its parent or anything above have changed since. Nothing
    // has to say so: a read compares the local values up the hierarchy with those last seen, so
    // a write by any means (a field, a tween, SetParent) is always noticed. The values are the
    // ones the hierarchy gives step by step, bit for bit.
    struct WorldPose {
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 lossyScale{1.f};
    };
    const WorldPose& worldPose() const { return parentTransform ? ChildPose() : RootPose(); }
    // Changes whenever the world pose does, and never comes back (per world): a reader that keeps
    // something worked out from the pose (a collider's world box) compares it to know whether
    // that still holds.
    std::uint64_t worldStamp() const {
        worldPose();
        return stamp;
    }

    // A root's world values are its local ones, and so are those of an object whose ancestors all
    // sit at the origin unturned and unscaled (a ball under its parent): the quickest test for an
    // object that moves every frame, whose pose would be worked out anew anyway.
    glm::vec3 position() const { return WorldIsLocal() ? localPosition : ChildPose().position; }
    void SetPosition(const glm::vec3& world) {
        localPosition = WorldIsLocal() ? world : parentTransform->InverseTransformPoint(world);
    }
    glm::quat rotation() const { return WorldIsLocal() ? localRotation : ChildPose().rotation; }
    void SetRotation(const glm::quat& world);
    // True when every ancestor sits at the origin, unturned and unscaled (or there is none): the
    // world values are then the local ones, bit for bit, and a move can write them straight.
    bool WorldIsLocal() const {
        for (const Transform* t = parentTransform; t; t = t->parentTransform)
            if (!t->IsIdentity()) return false;
        return true;
    }
    glm::vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 eulerAngles() const;  // degrees
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const { return WorldIsLocal() ? localScale : ChildPose().lossyScale; }
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 LocalMatrix() const;

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    Transform* parent() const { return parentTransform; }
    // keepWorldPosition: the object stays where it is in the world; otherwise its local values are
    // kept and it moves with its new parent. A null parent makes it a root of its scene.
    void SetParent(Transform* newParent, bool keepWorldPosition = true);
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;  // null when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
    Transform* Find(std::string_view path) const;  // "Child/Grandchild", by names
    const std::vector<Transform*>& Children() const { return children; }
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class World;
    // The local values as last seen, compared as bytes: a NaN or the sign of a zero is a change
    // like any other.
    struct LocalValues {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    bool LocalsAsSeen() const;
    void NoteLocals() const;
    const WorldPose& RootPose() const;
    const WorldPose& ChildPose() const;
    std::uint64_t NextStamp() const;
    bool IsIdentity() const {
        return localPosition == glm::vec3(0.f) && localRotation == glm::quat(1.f, 0.f, 0.f, 0.f) &&
               localScale == glm::vec3(1.f);
    }
    std::size_t SiblingCount() const;
    void Detach();

    GameObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;

    // The world pose as last worked out, and what it was worked out from.
    mutable WorldPose pose;
    mutable LocalValues seenLocals{};
    mutable const Transform* seenParent = nullptr;
    mutable std::uint64_t seenParentStamp = 0;
    mutable std::uint64_t stamp = 0;  // 0: never worked out
};
