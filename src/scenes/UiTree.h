#pragma once

#include <glm/glm.hpp>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/Operation.h"

class GameObject;
class World;

// Where a node sits in its parent's rectangle: its two anchors as fractions of that rectangle
// (0, 0 its lower left) and its own pivot, which sits at the node's position from the anchors.
struct UiAnchor {
    glm::vec2 min{0.5f};
    glm::vec2 max{0.5f};
    glm::vec2 pivot{0.5f};
};

struct UiAnchors {
    static inline const UiAnchor centre{};
    static inline const UiAnchor top{{0.5f, 1.f}, {0.5f, 1.f}};
    static inline const UiAnchor bottom{{0.5f, 0.f}, {0.5f, 0.f}};
    static inline const UiAnchor left{{0.f, 0.5f}, {0.f, 0.5f}};
    static inline const UiAnchor right{{1.f, 0.5f}, {1.f, 0.5f}};
    static inline const UiAnchor stretch{{0.f, 0.f}, {1.f, 1.f}};  // over the whole parent
    static inline const UiAnchor topEdge{
        {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}};  // hangs from its top
};

// One element of a screen, with its children in child order: what it looks like, where it sits
// and what pressing it does. A screen is a tree of these, written with designated initialisers.
struct UiNode {
    std::string name{};
    // Where a reader finds the node among its siblings, for a node read by child index (an enum
    // of the reading class): checked when built. Otherwise the node's place in the list.
    int index = -1;
    UiAnchor anchor{};
    glm::vec2 position{0.f};
    glm::vec2 size{0.f};  // added to the anchors' span: the whole size where they meet
    std::optional<std::string> sprite{};  // an image: the sprite's name, "" for a plain rectangle
    Color color{1.f};                     // the image's tint
    bool catchesPointer = false;        // the image takes the taps that would reach what is behind
    float fill = 1.f;                   // the part of the image drawn
    std::optional<std::string> text{};  // a bold label
    float fontSize = 36.f;
    Operation binding{};  // a button, pressed under the operation's name
    bool shown = true;
    std::vector<UiNode> children{};
};

// Builds screens from their nodes: the only code that turns a UiNode into scene objects with a
// RectTransform and, as the node asks, an Image, a Text and a Button.
class UiTree {
public:
    // The node and its children, as the last child of parent (none: a root of the scene).
    static GameObject& Build(World& world, const UiNode& node, GameObject* parent = nullptr);
    // The built node at that path of names below `from` ("TopBar/CoinCounter"): how the scene
    // hands the nodes to the components that hold them. The node must be there.
    static GameObject& At(GameObject& from, std::string_view path);
    // The same with the path's names one by one ({"TopBar", "CoinCounter"}).
    static GameObject& At(GameObject& from, std::initializer_list<std::string_view> names);
};
