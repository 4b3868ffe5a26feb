#include "platform/core/GameObject.h"

#include "platform/World.h"

GameObject::GameObject(World& world, std::string name)
    : name(std::move(name)), ownerWorld(&world), ownTransform(*this) {}

GameObject::~GameObject() { token->alive = false; }

Scene* GameObject::scene() const {
    const Transform* root = &ownTransform;
    while (root->parent()) root = root->parent();
    return root->gameObject().ownScene;
}

void GameObject::SetActive(bool value) {
    if (activeFlag == value) return;
    activeFlag = value;
    RefreshActiveInTree();
}

void GameObject::RefreshActiveInTree() {
    const Transform* parent = ownTransform.parent();
    const bool now = activeFlag && (!parent || parent->gameObject().activeInTree);
    if (now == activeInTree) return;
    activeInTree = now;
    // Copies: a hook may add components or children while we walk.
    const std::vector<Component*> own = [&] {
        std::vector<Component*> list;
        for (auto& c : components) list.push_back(c.get());
        return list;
    }();
    for (Component* c : own) {
        if (now)
            ownerWorld->Activate(*c);
        else
            ownerWorld->Deactivate(*c);
    }
    const std::vector<Transform*> children = ownTransform.Children();
    for (Transform* child : children) child->gameObject().RefreshActiveInTree();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, bool hasUpdate) {
    Component& c = *component;
    c.owner = this;
    c.hasUpdate = hasUpdate;
    components.push_back(std::move(component));
    ownerWorld->RegisterComponent(c);
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const Transform* t = ownTransform.parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}
