/*
 * Finds an element's canvas by climbing its parents from the element itself, and enters or removes
 * a canvas in the world's enabled components.
 */
#include "platform/ui/Canvas.h"

#include "platform/World.h"
#include "platform/core/GameObject.h"

Canvas* Canvas::Of(const GameObject& element) {
    for (const Transform* t = &element.transform(); t; t = t->parent())
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) return canvas;
    return nullptr;
}

void Canvas::OnEnable() { world().enabledComponents.Add(this); }
void Canvas::OnDisable() { world().enabledComponents.Remove(this); }
