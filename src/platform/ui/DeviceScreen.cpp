/*
 * Keeps the safe area as fractions, so a rectangle given in one screen's pixels can be scaled to
 * an output of another size.
 */
#include "platform/ui/DeviceScreen.h"

#include <cassert>

void DeviceScreen::SetSafeArea(glm::vec4 area, glm::vec2 screen) {
    assert(screen.x > 0.f && screen.y > 0.f && area.x >= 0.f && area.y >= 0.f && area.z > 0.f &&
           area.w > 0.f && area.x + area.z <= screen.x && area.y + area.w <= screen.y &&
           "a safe area lies on its screen");
    // An area of 0, 100, 1000, 1900 on a 1000 × 2000 screen becomes 0, 0.05, 1, 0.95.
    fraction = {area.x / screen.x, area.y / screen.y, area.z / screen.x, area.w / screen.y};
}

ScreenMetrics DeviceScreen::MetricsFor(glm::vec2 size) const {
    ScreenMetrics metrics = ScreenMetrics::Full(size);
    metrics.safeArea = {fraction.x * size.x, fraction.y * size.y, fraction.z * size.x,
                        fraction.w * size.y};
    return metrics;
}
