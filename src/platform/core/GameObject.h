#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/ObjectTag.h"
#include "platform/core/Transform.h"

class Scene;
class World;

// An object of a scene: a name, a tag, a layer, an own active flag, a transform and components.
// Create objects through World::CreateObject or a Prefab; remove them with World::Destroy.
class GameObject {
    // First and side by side, what the passes over every object read each frame: the physics its
    // layer and its place, the update and contact passes its flags. Thousands of balls then cost
    // each pass one or two cache lines apiece rather than three.
    World* ownerWorld;
    bool activeFlag = true;
    bool activeInTree = true;
    bool destroyPending = false;

    int ownLayer = 0;
    Transform ownTransform;

public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // Objects are made and destroyed by the thousand a volley (four a ball): from the pool.
    static void* operator new(std::size_t size) { return SmallBlockPool::Allocate(size); }
    static void operator delete(void* object, std::size_t size) noexcept {
        SmallBlockPool::Free(object, size);
    }

    std::string name;
    ObjectTag tag{*this};

    Transform& transform() { return ownTransform; }
    const Transform& transform() const { return ownTransform; }
    World& world() const { return *ownerWorld; }
    int layer() const { return ownLayer; }
    // The physics lists its colliders by layer: it is told.
    void SetLayer(int value);
    Scene* scene() const;

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const { return activeInTree; }
    void SetActive(bool value);
    // True from Destroy until the end of the frame, when the object is really removed.
    bool IsBeingDestroyed() const { return destroyPending; }

    // Adds a component. Outside of a prefab or scene build its Awake (and OnEnable) run at once;
    // inside one they run when the whole build is done, after every scene-set field is wired.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // A ball's objects are made with their components by the thousand: the list comes from the
    // pool too.
    using ComponentList =
        std::vector<std::unique_ptr<Component>, SmallBlockAllocator<std::unique_ptr<Component>>>;
    const ComponentList& Components() const { return components; }

    Handle<GameObject> handle() { return Handle<GameObject>(this, token); }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token; }

    // Path from the root, "Canvas/StartPanel/PlayButton": how tests and tools name objects.
    std::string Path() const;

private:
    friend class World;
    friend class Transform;
    friend class ObjectTag;
    void AttachComponent(std::unique_ptr<Component> component, bool hasUpdate);
    void RefreshActiveInTree();
    void Refresh(Component& component, bool active);

    ComponentList components;
    std::shared_ptr<LifeToken> token =
        std::allocate_shared<LifeToken>(SmallBlockAllocator<LifeToken>());
    Scene* ownScene = nullptr;  // for roots; children belong to their root's scene
    std::size_t registryIndex = 0;
};

// What a cast of one component class to a T gives, kept by class token: the class decides the
// answer, and a dynamic_cast compares type names. Per thread, as worlds may run side by side.
template <class T>
class ComponentCastMemo {
public:
    static T* Cast(Component* component, const void* token) {
        const auto key = reinterpret_cast<std::uintptr_t>(token) * 0x9E3779B97F4A7C15u;
        Entry& entry = entries[key >> 60];
        if (entry.token != token) {
            T* cast = dynamic_cast<T*>(component);
            entry.token = token;
            entry.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component)
                                : notAT;
            return cast;
        }
        if (entry.offset == notAT) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + entry.offset);
    }

private:
    static constexpr std::size_t size = 16;
    static constexpr std::ptrdiff_t notAT = PTRDIFF_MIN;
    struct Entry {
        const void* token = nullptr;
        std::ptrdiff_t offset = 0;
    };
    static inline thread_local Entry entries[size];
};

// The component as a T, or null: its class by its token first, then (for a T that other classes
// derive from) by what the cast gave for that class before.
template <class T>
T* ComponentAs(Component* component) {
    const void* token = component->typeToken;
    if (token == &componentTypeToken<T>) return static_cast<T*>(component);
    if constexpr (std::is_final_v<T>) {
        return nullptr;
    } else {
        if (!token) return dynamic_cast<T*>(component);
        return ComponentCastMemo<T>::Cast(component, token);
    }
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    ref.typeToken = &componentTypeToken<T>;
    // Thousands of balls and colliders have no Update; the world never even visits those.
    constexpr bool hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    ref.updatesForPictures = requires { T::updatesForPicturesOnly; };
    AttachComponent(std::move(component), hasUpdate);
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components)
        if (T* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInTree) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (Transform* child : ownTransform.Children())
        if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInTree) return found;
    for (const auto& c : components)
        if (T* t = ComponentAs<T>(c.get())) found.push_back(t);
    for (Transform* child : ownTransform.Children()) {
        auto more = child->gameObject().GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

// Asked of every component every frame: inline.
inline bool Component::isActiveAndEnabled() const {
    return enabledFlag && owner->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T>
Handle<T> Component::HandleTo() {
    return Handle<T>(static_cast<T*>(this), owner->lifeToken());
}

// A handle to any component, read as empty once its object is destroyed.
template <class T>
Handle<T> HandleOf(T* component) {
    if (!component) return {};
    return Handle<T>(component, component->gameObject().lifeToken());
}
inline Handle<GameObject> HandleOf(GameObject* object) {
    return object ? object->handle() : Handle<GameObject>{};
}
