#pragma once

#include <vector>

#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/UiElement.h"

class Canvas;
class Transform;
class World;

// Lays out the world's active canvases for a screen and lists their elements in drawing order:
// canvases by sorting order (then in the order they were enabled), each in hierarchy order,
// parents before children. The input phase and the renderer both lay out, so each sees the UI as
// it stands at that moment.
class UiLayout {
public:
    static std::vector<UiElement> Build(const World& world, const ScreenMetrics& screen);
    // The canvases that Build would lay out, in drawing order.
    static std::vector<Canvas*> CanvasesInOrder(const World& world);

private:
    static void PlaceCanvas(Canvas& canvas, const ScreenMetrics& screen);
    static void LayOutChildren(const Transform& parent, glm::vec2 parentMin, glm::vec2 parentMax,
                               const UiElement& parentElement, std::vector<UiElement>& out);
};
