/*
 * Null-tolerant readers shared by the views: a missing object or component gives false, an empty
 * string or nullopt.
 */
#include "probe/Widgets.h"

#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"

namespace Widgets {

// Takes the parents into account: an active object under a hidden panel is not shown.
bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

std::string TextOf(const GameObject* object) {
    const auto* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->text : "";
}

std::string WorldTextOf(const GameObject* object) {
    const auto* text = object ? object->GetComponent<TextMesh>() : nullptr;
    return text ? text->text : "";
}

std::string TextOfChild(const GameObject* object, int child) {
    const Transform* label = object ? object->transform().GetChild(child) : nullptr;
    return label ? TextOf(&label->gameObject()) : "";
}

// Uses each child's own flag, unlike Shown, so the place is found even while a parent is hidden.
std::optional<int> FirstShownChild(const GameObject* object) {
    if (object)
        for (const Transform* child : object->transform().Children())
            if (child->gameObject().activeSelf()) return child->GetSiblingIndex();
    return std::nullopt;
}

}  // namespace Widgets
