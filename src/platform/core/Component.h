#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/memory/SmallBlockPool.h"
#include "platform/time/Routine.h"

// One address per component class: what a component is, known without a dynamic_cast (whose
// type comparison is a string comparison here, and the UI layout asks thousands a frame).
template <class T>
inline constexpr char componentTypeToken = 0;

class Collider;
class GameObject;
class Transform;
class World;
struct RoutineState;

// A behaviour attached to a game object. The world calls the hooks:
//   Awake       once, when the object is created (or first becomes active);
//   OnEnable    each time the component becomes active and enabled, right after Awake the first
//   time; Start       once, in the first frame it is active, before any Update of that frame;
//   Update      every frame while active and enabled;
//   OnDisable   each time it stops being active and enabled (this stops its routines);
//   OnDestroy   when its object is really destroyed, at the end of the frame of Destroy.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // A ball brings half a dozen components and leaves with them: from the pool, not malloc.
    static void* operator new(std::size_t size) { return SmallBlockPool::Allocate(size); }
    static void operator delete(void* component, std::size_t size) noexcept {
        SmallBlockPool::Free(component, size);
    }

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    // Active in the hierarchy and enabled: what Update and routines require. (Defined in
    // GameObject.h.)
    bool isActiveAndEnabled() const;

    // Starts a timed routine owned by this component; it runs now up to its first wait. Refused
    // (with a warning) when the component is not active: a routine on a hidden object would never
    // be stopped by hiding it.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& routine) { routine.Stop(); }
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;
    template <class T>
    Handle<T> HandleTo();  // a handle to this component

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class World;
    template <class T>
    friend T* ComponentAs(Component* component);

    GameObject* owner = nullptr;
    const void* typeToken = nullptr;  // &componentTypeToken<its class>, set when it is added
    bool enabledFlag = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued = false;   // in the world's list of those to start next
    std::size_t registryIndex = 0;
    std::size_t startQueueIndex = 0;  // its place there, so a destroy can clear it at once
    std::size_t updateIndex = 0;
    bool hasUpdate = true;  // the class overrides Update
    // Its Update only keeps what a picture shows (a trail's path): a world whose frames are never
    // drawn leaves it out of its update list.
    bool updatesForPictures = false;
    bool inUpdateList = false;
    std::vector<std::shared_ptr<RoutineState>> ownRoutines;
};
