/*
 * Tests a window pixel by undoing ToScreen, sink included, and comparing in the element's own
 * units.
 */
#include "platform/ui/UiElement.h"

bool UiElement::Contains(glm::vec2 pixel) const {
    const glm::vec4 world{pixel.x, screenHeight - (pixel.y - sinkPixels), 0.f, 1.f};
    const glm::vec4 local = glm::inverse(toWorld) * world;
    return local.x >= rectMin.x && local.x <= rectMax.x && local.y >= rectMin.y &&
           local.y <= rectMax.y;
}
