/*
 * Turns a tree of UiNode descriptions into scene objects and finds those objects again by path.
 * Build makes a node before its children and recurses, so one call on the root yields the whole
 * screen; At works only after that, since it searches the live objects.
 */
#include "scenes/UiTree.h"

#include <spdlog/spdlog.h>

#include <cassert>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneTree.h"

GameObject& UiTree::Build(World& world, const UiNode& node, GameObject* parent) {
    // Without an index the node takes the parent's current child count, the next free place: under
    // two children it becomes child 2.
    GameObject& object =
        parent ? SceneTree::AddChild(
                     world, *parent,
                     node.index >= 0 ? node.index : parent->transform().childCount(), node.name)
               : world.CreateObject(node.name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = node.anchor.min;
    rect.anchorMax = node.anchor.max;
    rect.pivot = node.anchor.pivot;
    rect.anchoredPosition = node.position;
    rect.sizeDelta = node.size;
    // Presence decides, not content: an empty name still adds an Image.
    if (node.sprite) {
        auto& image = object.AddComponent<Image>();
        image.sprite = *node.sprite;
        image.color = node.color;
        image.raycastTarget = node.catchesPointer;
        image.fillAmount = node.fill;
    }
    if (node.text) {
        auto& label = object.AddComponent<Text>();
        label.text = *node.text;
        label.fontSize = node.fontSize;
        label.bold = true;
    }
    if (node.binding.run) node.binding.BindTo(object.AddComponent<Button>());
    if (!node.shown) object.SetActive(false);
    // A hidden node's children are built too, so At can look for them.
    for (const UiNode& child : node.children) Build(world, child, &object);
    return object;
}

GameObject& UiTree::At(GameObject& from, std::string_view path) {
    Transform* found = from.transform().Find(path);
    // Logged before the assert stops the run, so the log names both the start and the path.
    if (!found) spdlog::error("\"{}\" has no \"{}\"", from.Path(), path);
    assert(found && "the scene hands out only nodes it built");
    return found->gameObject();
}

GameObject& UiTree::At(GameObject& from, std::initializer_list<std::string_view> names) {
    std::string path;
    for (std::string_view name : names) {
        // The path is empty at the first name, so no slash leads it.
        if (!path.empty()) path += '/';
        path += name;
    }
    return At(from, path);
}
