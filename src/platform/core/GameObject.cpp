/*
 * Keeps each object's active state in step with its ancestors and tells the world and the physics
 * of changes they must know about. SetActive changes the object's own flag; RefreshActiveInTree
 * then combines it with the parent's state and carries the result down the tree, running component
 * changes on the way.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/World.h"

GameObject::GameObject(World& world, std::string name)
    : ownerWorld(&world), ownTransform(*this), name(std::move(name)) {}

// Handles share the token and may outlive the object; this is what makes them read as empty.
GameObject::~GameObject() { token->alive = false; }

Scene* GameObject::scene() const {
    const Transform* root = &ownTransform;
    while (root->parent()) root = root->parent();
    return root->gameObject().ownScene;
}

void GameObject::SetLayer(int value) {
    if (ownLayer == value) return;
    ownLayer = value;
    ownerWorld->physics.LayerChanged(*this);
}

void GameObject::SetActive(bool value) {
    if (activeFlag == value) return;
    activeFlag = value;
    RefreshActiveInTree();
}

void GameObject::RefreshActiveInTree() {
    const Transform* parent = ownTransform.parent();
    // Reads the parent's stored state, so a parent must be updated before its children. An object
    // whose result is unchanged ends the walk there: under a parent being hidden, a child already
    // switched off stays inactive, and so does everything below it.
    const bool now = activeFlag && (!parent || parent->gameObject().activeInTree);
    if (now == activeInTree) return;
    activeInTree = now;
    // Copies: a hook may add components or children while we walk. Few enough to sit on the
    // stack for most objects, which are shown and hidden by the thousand (a ball's parts).
    constexpr std::size_t held = 8;
    if (components.size() <= held) {
        Component* own[held];
        const std::size_t count = components.size();
        for (std::size_t i = 0; i < count; ++i) own[i] = components[i].get();
        for (std::size_t i = 0; i < count; ++i) Refresh(*own[i], now);
    } else {
        std::vector<Component*> own;
        for (auto& c : components) own.push_back(c.get());
        for (Component* c : own) Refresh(*c, now);
    }
    // Read after the components' hooks have run, so children they added are included.
    const std::vector<Transform*>& children = ownTransform.Children();
    if (children.empty()) return;
    if (children.size() <= held) {
        Transform* copy[held];
        const std::size_t count = children.size();
        std::copy(children.begin(), children.end(), copy);
        for (std::size_t i = 0; i < count; ++i) copy[i]->gameObject().RefreshActiveInTree();
    } else {
        const std::vector<Transform*> copy = children;
        for (Transform* child : copy) child->gameObject().RefreshActiveInTree();
    }
}

void GameObject::Refresh(Component& component, bool active) {
    if (active)
        ownerWorld->Activate(component);
    else
        ownerWorld->Deactivate(component);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, bool hasUpdate) {
    Component& c = *component;
    c.owner = this;
    c.hasUpdate = hasUpdate;
    if (components.empty()) components.reserve(4);  // what most objects end up with, at once
    components.push_back(std::move(component));
    // Comes last, when the owner is set and the component is in the list, so code run from here
    // can use both. The reference c stays valid because only the pointer was moved.
    ownerWorld->RegisterComponent(c);
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const Transform* t = ownTransform.parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

ObjectTag& ObjectTag::operator=(std::string_view next) {
    if (value == next) return *this;
    // Untag must see the old value and Tag the new one, so the assignment stands between them.
    owner.ownerWorld->Untag(owner);
    value.assign(next);
    owner.ownerWorld->Tag(owner);
    return *this;
}
