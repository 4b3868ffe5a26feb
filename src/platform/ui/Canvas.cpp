#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/render/EnabledSet.h"

Canvas* Canvas::Of(const GameObject& element) {
    for (const Transform* t = &element.transform(); t; t = t->parent())
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) return canvas;
    return nullptr;
}

void Canvas::OnEnable() { EnabledSet<Canvas>::Add(this); }
void Canvas::OnDisable() { EnabledSet<Canvas>::Remove(this); }
