#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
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

    // Inline, with a root's local values taken as they are: tweens and the physics step read and
    // write thousands of these every frame.
    glm::vec3 position() const {
        return parentTransform ? parentTransform->TransformPoint(localPosition) : localPosition;
    }
    void SetPosition(const glm::vec3& world) {
        localPosition = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    }
    glm::quat rotation() const;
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
    glm::vec3 lossyScale() const {
        return parentTransform ? parentTransform->lossyScale() * localScale : localScale;
    }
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
    bool IsIdentity() const {
        return localPosition == glm::vec3(0.f) && localRotation == glm::quat(1.f, 0.f, 0.f, 0.f) &&
               localScale == glm::vec3(1.f);
    }
    std::size_t SiblingCount() const;
    void Detach();

    GameObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
};
