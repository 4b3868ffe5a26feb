/*
 * Flattens the canvases and their hierarchies into one list of elements, each with a local
 * rectangle and a matrix into screen pixels. Build scales and centres a canvas, adds it as a root
 * element, then walks down its children, handing each the rectangle and element of its parent.
 * Although the world comes in const, the walk writes positions and sizes back into the transforms,
 * and the next layout compares against them to tell whether something else moved an element.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"

namespace {

// An enabled button catches the pointer whatever its graphics say; otherwise an enabled image or
// text must have raycastTarget set.
bool CatchesPointer(const GameObject& object) {
    if (const auto* button = object.GetComponent<Button>(); button && button->enabled())
        return true;
    if (const auto* image = object.GetComponent<Image>();
        image && image->enabled() && image->raycastTarget)
        return true;
    const auto* text = object.GetComponent<Text>();
    return text && text->enabled() && text->raycastTarget;
}

// A pressed button shifts what is below it, not itself: its own element keeps the sink it
// inherited. Depths add up through nested pressed buttons; a pressDepth of 4 at scale 1.5 adds 6
// pixels.
float SinkBelow(const UiElement& parent) {
    const auto* button = parent.object->GetComponent<Button>();
    if (!button || !button->isPressed()) return parent.sinkPixels;
    return parent.sinkPixels + button->pressDepth * parent.canvas->scaleFactor();
}

// Anchors that make the element cover the screen's safe area, as fractions of the canvas.
void FitSafeArea(RectTransform& rect, const Canvas& canvas) {
    const ScreenMetrics::Anchors anchors = canvas.screen().SafeAreaAnchors();
    rect.anchorMin = anchors.min;
    rect.anchorMax = anchors.max;
    rect.sizeDelta = glm::vec2(0.f);
    rect.anchoredPosition = glm::vec2(0.f);
}

}  // namespace

std::vector<Canvas*> UiLayout::CanvasesInOrder(const World& world) {
    std::vector<Canvas*> canvases = world.enabledComponents.Of<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

std::vector<UiElement> UiLayout::Build(const World& world, const ScreenMetrics& screen) {
    std::vector<UiElement> elements;
    for (Canvas* canvas : CanvasesInOrder(world)) {
        PlaceCanvas(*canvas, screen);
        UiElement root;
        root.object = &canvas->gameObject();
        root.canvas = canvas;
        root.toWorld = canvas->transform().localToWorldMatrix();
        root.rectMin = -canvas->size() * 0.5f;
        root.rectMax = canvas->size() * 0.5f;
        root.screenHeight = screen.size.y;
        root.catchesPointer = CatchesPointer(*root.object);
        elements.push_back(root);
        LayOutChildren(canvas->transform(), root.rectMin, root.rectMax, root, elements);
    }
    return elements;
}

void UiLayout::PlaceCanvas(Canvas& canvas, const ScreenMetrics& screen) {
    const glm::vec2 fit = screen.size / canvas.referenceResolution;
    // The smaller ratio lets the whole reference area fit and the other axis gains units:
    // 1080x2400 over 1080x1920 gives ratios 1 and 1.25, so scale 1 and a canvas of 1080x2400. The
    // floor avoids a division by zero when a screen side is 0.
    canvas.scale = std::max(1e-6f, std::min(fit.x, fit.y));
    canvas.canvasSize = screen.size / canvas.scale;
    canvas.metrics = screen;
    Transform& t = canvas.transform();
    // UI world space is the screen in pixels, y up, the canvas centred on it.
    t.SetPosition({screen.size.x * 0.5f, screen.size.y * 0.5f, 0.f});
    t.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    t.localScale = {canvas.scale, canvas.scale, 1.f};
}

void UiLayout::LayOutChildren(const Transform& parent, glm::vec2 parentMin, glm::vec2 parentMax,
                              const UiElement& parentElement, std::vector<UiElement>& out) {
    const float sink = SinkBelow(parentElement);
    for (Transform* child : parent.Children()) {
        GameObject& object = child->gameObject();
        // A nested canvas is left out with everything below it: when enabled, it is a root of its
        // own in CanvasesInOrder.
        if (!object.activeSelf() || object.GetComponent<Canvas>()) continue;
        UiElement element = parentElement;
        element.object = &object;
        element.sinkPixels = sink;
        if (auto* rect = object.GetComponent<RectTransform>()) {
            if (object.GetComponent<SafeArea>()) FitSafeArea(*rect, *parentElement.canvas);
            // On one axis, a parent from -540 to 540 with anchors 0 and 1, sizeDelta -40 and pivot
            // 0.5 gives size 1040, reference 0 and a rectangle from -520 to 520 around the pivot.
            const glm::vec2 span = parentMax - parentMin;
            const glm::vec2 anchorLow = parentMin + rect->anchorMin * span;
            const glm::vec2 anchorHigh = parentMin + rect->anchorMax * span;
            const glm::vec2 size = anchorHigh - anchorLow + rect->sizeDelta;
            const glm::vec2 reference = glm::mix(anchorLow, anchorHigh, rect->pivot);
            const glm::vec2 current{child->localPosition};
            // Someone moved the transform since the last layout: that move is the new truth.
            if (current != rect->writtenLocal) rect->anchoredPosition = current - reference;
            const glm::vec2 placed = reference + rect->anchoredPosition;
            child->localPosition.x = placed.x;
            child->localPosition.y = placed.y;
            rect->writtenLocal = placed;
            rect->laidOutSize = size;
            element.rectMin = -rect->pivot * size;
            element.rectMax = element.rectMin + size;
        } else {
            // Without a RectTransform the child takes its parent's rectangle, restated around its
            // own origin: -50 to 50 with an offset of 10 becomes -60 to 40.
            const glm::vec2 offset{child->localPosition};
            element.rectMin = parentMin - offset;
            element.rectMax = parentMax - offset;
        }
        element.toWorld = parentElement.toWorld * child->LocalMatrix();
        element.catchesPointer = CatchesPointer(object);
        out.push_back(element);
        // Passes the local element, not the copy in the list, whose storage can move as
        // descendants are added.
        LayOutChildren(*child, element.rectMin, element.rectMax, element, out);
    }
}
