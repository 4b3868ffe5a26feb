#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/EnabledComponents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Services.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/AnimationClips.h"
#include "platform/render/BoardTexture.h"
#include "platform/render/MeshRegistry.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/DeviceScreen.h"

// Everything that lives in one run of the game: the objects, the clock, the routines, the tweens,
// the physics, the scenes, and the looks and sounds the game registered. Nothing is shared between
// worlds: a test makes its own; the app makes one.
//
// One frame, always in this order:
//   input → physics (gravity, trigger contacts) → Start → Update → due routines → tweens → render
//   → deferred destroys → scene load.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Time time;
    RoutineScheduler routines{time};
    TweenManager tweens{time};
    PhysicsWorld physics;
    SceneManager scenes;
    Random random;
    Services services;
    // The enabled cameras and canvases, found every frame without walking every object.
    EnabledComponents enabledComponents;
    AudioListener audioListener;  // the master volume of this world's sounds
    // The screen the world is shown on, its size and safe area, kept up by the front end.
    DeviceScreen screen;
    // What the game registers at start for its objects to name: sprites, meshes, the board's
    // palette, motion clips and sounds. The platform brings only the plain UI sprites.
    SpriteRegistry sprites;
    MeshRegistry meshes;
    BoardTexture boardTexture;
    AnimationClips animationClips;
    SoundBank sounds;

    // False for a world nothing will ever draw (an autoplay run, a benchmark of the simulation):
    // what only a picture needs, such as the path behind a trail, is then not recorded. A world
    // that may be drawn at any moment, a headless run that takes screenshots included, keeps it.
    // Those updates are then not even visited; the list is made again when this changes.
    bool framesDrawn = true;

    // Hooks of the backends that live above the core (input and render).
    std::function<void()> inputPhase;
    std::function<void()> renderPhase;

    // Runs one frame of the given real length.
    void Step(double unscaledDeltaTime);

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // The copy sits at the given world position and rotation, as a child of parent.
    GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position,
                            const glm::quat& rotation, Transform* parent = nullptr);
    // The copy keeps the prefab's local placement under parent.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);

    // Deferred to the end of the frame: until then the object is still there, a child of its
    // parent, but gets no more Start or Update.
    void Destroy(GameObject* object);
    void Destroy(GameObject& object) { Destroy(&object); }
    // The object (a root, or the root of the given object) survives scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Scene loads: LoadScene on `scenes` is deferred to the end of the frame; this one is for
    // start-up, before the first frame.
    bool LoadSceneNow(std::string_view name);

    // Active objects only.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // By path from a root ("Canvas/StartPanel"); active objects only.
    GameObject* Find(std::string_view path) const;
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const { return liveObjects; }

    void SendApplicationPause(bool paused);

    // While a build is open, new components wait for their Awake until the outermost build ends,
    // so a prefab or scene can wire its fields first. Use the scope, not the calls.
    class BuildScope {
    public:
        explicit BuildScope(World& world) : world(world) { ++world.buildDepth; }
        ~BuildScope() { world.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world;
    };

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class ObjectTag;

    void EndBuild();
    void Tag(GameObject& object);
    void Untag(GameObject& object);
    static bool MadeEarlier(const GameObject* a, const GameObject* b);
    void RegisterComponent(Component& component);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void QueueStart(Component& component);
    void Unqueue(Component& component);
    void JoinStartPass(Component& component);
    void RunStarts();
    void ListUpdatables();
    void RunUpdates();
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void ApplySceneLoad();
    void UnloadActiveScene();
    void Compact();

    std::vector<std::unique_ptr<GameObject>> objects;  // creation order; null where removed
    std::vector<Component*> components;                // creation order; null where removed
    std::vector<Component*> updatables;                // those with an Update, likewise
    std::vector<Component*> awaitingAwake;
    // Those that became active and enabled and have not started: queued when their OnEnable
    // runs, so a hidden or disabled component waits outside the list and costs no frame
    // anything. The pass takes the queue over (startingNow); a destroyed entry reads null.
    std::vector<Component*> awaitingStart;
    std::vector<Component*> startingNow;
    struct StartPass {
        std::size_t registered;  // components made before the pass
        std::size_t position;    // in startingNow
        std::size_t current;     // making order of the one starting
    };
    StartPass* startPass = nullptr;
    // The objects of each tag but the default one, in creation order, active or not: what the
    // tag searches walk instead of every object.
    std::map<std::string, std::vector<GameObject*>, std::less<>> tagged;
    std::vector<Handle<GameObject>> pendingDestroy;
    std::vector<GameObject*> walkScratch;  // the room of the last destroy's walk, for the next
    std::size_t liveObjects = 0;
    std::uint64_t transformStamps = 0;  // the last world-pose stamp handed out
    std::size_t removedSinceCompact = 0;
    int buildDepth = 0;
    bool tearingDown = false;
    bool updatablesDrawn = true;  // framesDrawn as the update list was made for
};
