#include "platform/World.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

World::World() = default;

World::~World() {
    tearingDown = true;
    for (GameObject* root : RootObjects()) DestroyNow(*root);
}

void World::Step(double unscaledDeltaTime) {
    time.BeginFrame(unscaledDeltaTime);
    if (inputPhase) inputPhase();
    physics.Step(time.deltaTime());
    RunStarts();
    RunUpdates();
    routines.ResumeDue();
    tweens.Update();
    if (renderPhase) renderPhase();
    ProcessDestroys();
    ApplySceneLoad();
    Compact();
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.registryIndex = objects.size();
    ref.ownScene = &scenes.activeScene();
    objects.push_back(std::move(object));
    ++liveObjects;
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

GameObject& World::Instantiate(const Prefab& prefab, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
    BuildScope build(*this);
    GameObject& root = prefab.Build(*this);
    if (parent) root.transform().SetParent(parent, false);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    return root;
}

GameObject& World::Instantiate(const Prefab& prefab, Transform* parent) {
    BuildScope build(*this);
    GameObject& root = prefab.Build(*this);
    if (parent) root.transform().SetParent(parent, false);
    return root;
}

void World::EndBuild() {
    if (--buildDepth > 0) return;
    std::vector<Component*> due;
    due.swap(awaitingAwake);
    for (Component* c : due) Activate(*c);
    // Keep the room for the next build (a ball a few frames from now) unless this build queued
    // a new one.
    due.clear();
    if (awaitingAwake.empty()) awaitingAwake.swap(due);
}

void World::RegisterComponent(Component& component) {
    component.registryIndex = components.size();
    components.push_back(&component);
    if (component.hasUpdate && (framesDrawn || !component.updatesForPictures)) {
        component.updateIndex = updatables.size();
        component.inUpdateList = true;
        updatables.push_back(&component);
    }
    if (buildDepth > 0) {
        awaitingAwake.push_back(&component);
        return;
    }
    Activate(component);
}

void World::Activate(Component& c) {
    GameObject& object = *c.owner;
    if (!object.activeInTree || object.destroyPending) return;
    if (!c.awoken) {
        if (buildDepth > 0) return;  // it is queued; the build's end wakes it
        c.awoken = true;
        c.Awake();
        if (!object.activeInTree || object.destroyPending) return;
    }
    if (c.enabledFlag && !c.enableCalled) {
        c.enableCalled = true;
        if (!c.started) QueueStart(c);
        c.OnEnable();
    }
}

void World::QueueStart(Component& c) {
    if (c.startQueued) return;
    c.startQueued = true;
    if (startPass && c.registryIndex < startPass->registered &&
        c.registryIndex > startPass->current) {
        JoinStartPass(c);
        return;
    }
    c.startQueueIndex = awaitingStart.size();
    awaitingStart.push_back(&c);
}

// Shown or enabled by a Start hook of this very pass, and made before the one starting now: it
// starts later in the same pass, where its place in the making order puts it.
void World::JoinStartPass(Component& c) {
    std::size_t at = startPass->position + 1;
    while (at < startingNow.size() &&
           (!startingNow[at] || startingNow[at]->registryIndex < c.registryIndex))
        ++at;
    startingNow.insert(startingNow.begin() + static_cast<std::ptrdiff_t>(at), &c);
    for (std::size_t i = at; i < startingNow.size(); ++i)
        if (startingNow[i]) startingNow[i]->startQueueIndex = i;
}

void World::Deactivate(Component& c) {
    if (c.enableCalled) {
        c.enableCalled = false;
        c.OnDisable();
    }
    c.StopAllCoroutines();
}

void World::RunStarts() {
    // The order is the making order, as if every waiting component were walked each frame:
    // those queued by a Start hook start next frame, unless they were made before the one
    // starting and only waited to be shown (see JoinStartPass). One hidden or disabled again
    // since it was queued waits for its next OnEnable to be queued anew.
    startingNow.swap(awaitingStart);
    std::erase(startingNow, nullptr);
    const auto madeEarlier = [](const Component* a, const Component* b) {
        return a->registryIndex < b->registryIndex;
    };
    if (!std::is_sorted(startingNow.begin(), startingNow.end(), madeEarlier))
        std::sort(startingNow.begin(), startingNow.end(), madeEarlier);
    for (std::size_t i = 0; i < startingNow.size(); ++i) startingNow[i]->startQueueIndex = i;
    StartPass pass{components.size(), 0, 0};
    startPass = &pass;
    for (; pass.position < startingNow.size(); ++pass.position) {
        Component* c = std::exchange(startingNow[pass.position], nullptr);
        if (!c) continue;  // destroyed by an earlier Start
        c->startQueued = false;
        if (c->started || !c->isActiveAndEnabled() || c->owner->destroyPending) continue;
        pass.current = c->registryIndex;
        c->started = true;
        c->Start();
    }
    startPass = nullptr;
    startingNow.clear();
}

// The entry is in the queue, or in the pass that took it over.
void World::Unqueue(Component& c) {
    for (std::vector<Component*>* list : {&startingNow, &awaitingStart}) {
        if (c.startQueueIndex < list->size() && (*list)[c.startQueueIndex] == &c) {
            (*list)[c.startQueueIndex] = nullptr;
            break;
        }
    }
    c.startQueued = false;
}

// The update list again from the making order, for frames now drawn or no longer drawn.
void World::ListUpdatables() {
    updatablesDrawn = framesDrawn;
    updatables.clear();
    for (Component* c : components) {
        if (!c) continue;
        c->inUpdateList = c->hasUpdate && (framesDrawn || !c->updatesForPictures);
        if (!c->inUpdateList) continue;
        c->updateIndex = updatables.size();
        updatables.push_back(c);
    }
}

void World::RunUpdates() {
    if (framesDrawn != updatablesDrawn) ListUpdatables();
    const std::size_t count = updatables.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updatables[i];
        if (!c || !c->started || !c->isActiveAndEnabled() || c->owner->destroyPending) continue;
        c->Update();
    }
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyPending) return;
    // A ball and its parts, hundreds a frame at the bottom of a cascade: the walk reuses its list.
    std::vector<GameObject*> stack;
    stack.swap(walkScratch);
    stack.push_back(object);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyPending = true;
        for (Transform* child : o->transform().Children()) stack.push_back(&child->gameObject());
    }
    walkScratch.swap(stack);
    pendingDestroy.push_back(object->handle());
}

void World::ProcessDestroys() {
    // OnDestroy hooks may destroy more objects; those go in the same pass.
    while (!pendingDestroy.empty()) {
        std::vector<Handle<GameObject>> batch;
        batch.swap(pendingDestroy);
        for (auto& handle : batch)
            if (GameObject* o = handle.Get()) DestroyNow(*o);
    }
}

void World::DestroyNow(GameObject& object) {
    // The list is taken from the world and given back, so a destroy within an OnDestroy hook (a
    // scene unload) gets a list of its own.
    std::vector<GameObject*> subtree;
    subtree.swap(walkScratch);
    subtree.push_back(&object);
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform().Children())
            subtree.push_back(&child->gameObject());

    for (GameObject* o : subtree) {
        o->destroyPending = true;
        for (auto& c : o->components) Deactivate(*c);
    }
    for (GameObject* o : subtree)
        for (auto& c : o->components)
            if (c->awoken) c->OnDestroy();

    object.transform().Detach();
    for (GameObject* o : subtree) {
        o->token->alive = false;
        for (auto& c : o->components) {
            components[c->registryIndex] = nullptr;
            if (c->inUpdateList) updatables[c->updateIndex] = nullptr;
            if (c->startQueued) Unqueue(*c);
        }
        std::erase(awaitingAwake, nullptr);
        Untag(*o);
        objects[o->registryIndex].reset();
        --liveObjects;
        ++removedSinceCompact;
    }
    subtree.clear();
    walkScratch.swap(subtree);
}

void World::DontDestroyOnLoad(GameObject& object) {
    Transform* root = &object.transform();
    while (root->parent()) root = root->parent();
    root->gameObject().ownScene = &scenes.persistentScene();
}

bool World::LoadSceneNow(std::string_view name) {
    if (!scenes.LoadScene(name)) return false;
    ApplySceneLoad();
    return true;
}

void World::ApplySceneLoad() {
    auto index = scenes.TakePendingLoad();
    if (!index) return;
    UnloadActiveScene();
    scenes.BeginScene(*index);
    BuildScope build(*this);
    scenes.BuilderAt (*index)(*this);
}

void World::UnloadActiveScene() {
    const Scene* leaving = &scenes.activeScene();
    for (GameObject* root : RootObjects())
        if (root->ownScene == leaving) DestroyNow(*root);
}

void World::Compact() {
    if (removedSinceCompact < 256 || removedSinceCompact * 4 < objects.size()) return;
    removedSinceCompact = 0;
    std::erase(objects, nullptr);
    for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->registryIndex = i;
    std::erase(components, nullptr);
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->registryIndex = i;
    std::erase(updatables, nullptr);
    for (std::size_t i = 0; i < updatables.size(); ++i) updatables[i]->updateIndex = i;
}

bool World::MadeEarlier(const GameObject* a, const GameObject* b) {
    return a->registryIndex < b->registryIndex;
}

// Objects are tagged as they are built, so a new one almost always goes last.
void World::Tag(GameObject& object) {
    if (object.tag == ObjectTag::untagged) return;
    if (object.registryIndex >= objects.size() || objects[object.registryIndex].get() != &object)
        return;  // not (or no longer) one of this world's objects
    std::vector<GameObject*>& list = tagged.try_emplace(object.tag.str()).first->second;
    list.insert(std::upper_bound(list.begin(), list.end(), &object, MadeEarlier), &object);
}

void World::Untag(GameObject& object) {
    if (object.tag == ObjectTag::untagged) return;
    const auto entry = tagged.find(object.tag.view());
    if (entry == tagged.end()) return;
    std::vector<GameObject*>& list = entry->second;
    const auto at = std::lower_bound(list.begin(), list.end(), &object, MadeEarlier);
    if (at != list.end() && *at == &object) list.erase(at);
}

GameObject* World::FindWithTag(std::string_view tag) const {
    if (tag == ObjectTag::untagged) {
        for (const auto& o : objects)
            if (o && o->activeInTree && o->tag == tag) return o.get();
        return nullptr;
    }
    const auto entry = tagged.find(tag);
    if (entry == tagged.end()) return nullptr;
    for (GameObject* o : entry->second)
        if (o->activeInTree) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    if (tag == ObjectTag::untagged) {
        for (const auto& o : objects)
            if (o && o->activeInTree && o->tag == tag) found.push_back(o.get());
        return found;
    }
    const auto entry = tagged.find(tag);
    if (entry == tagged.end()) return found;
    for (GameObject* o : entry->second)
        if (o->activeInTree) found.push_back(o);
    return found;
}

GameObject* World::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* root : RootObjects()) {
        if (root->name != head || !root->activeInTree) continue;
        if (slash == std::string_view::npos) return root;
        Transform* found = root->transform().Find(path.substr(slash + 1));
        if (found && found->gameObject().activeInTree) return &found->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects)
        if (o && !o->transform().parent()) roots.push_back(o.get());
    return roots;
}

void World::SendApplicationPause(bool paused) {
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = components[i]; c && c->isActiveAndEnabled())
            c->OnApplicationPause(paused);
}
