/*
 * Classifies a wheel angle by comparing it with one ascending list of boundaries, from which the
 * zone, its result and the tick all follow; nothing is stored, so the caller carries the awaited
 * boundary from step to step.
 */
#include "progress/WheelZones.h"

#include <cmath>
#include <iterator>

namespace {

// The zone boundaries in turning order; zone i + 1 starts at boundary i.
constexpr float boundaries[] = {30.f, 90.f, 150.f, 210.f, 270.f, 330.f};
constexpr const char* results[WheelZones::zoneCount] = {"X2", "X1", "X2", "X1", "X3", "X1"};

}  // namespace

// The remainder keeps the sign of spinAmount, so a negative spin gives an angle that ZoneOf
// rejects.
float WheelZones::StopAngle(float spinAmount) { return std::fmod(spinAmount, 360.f); }

// 330 itself still belongs to zone 5, and 360 to zone 0, which wraps round past 0.
std::optional<int> WheelZones::ZoneOf(float angle) {
    if (angle < 0.f || angle > 360.f) return std::nullopt;
    if (angle < boundaries[0] || angle > boundaries[std::size(boundaries) - 1]) return 0;
    // For 225 the zone climbs past 90, 150 and 210 and stops at 4, before 270.
    int zone = 1;
    while (zone < zoneCount - 1 && angle >= boundaries[zone]) ++zone;
    return zone;
}

const char* WheelZones::ResultOf(float angle) {
    const std::optional<int> zone = ZoneOf(angle);
    return zone ? results[*zone] : "";
}

const char* WheelZones::ResultOfZone(int zone) {
    return zone >= 0 && zone < zoneCount ? results[zone] : "";
}

WheelZones::Tick WheelZones::TickAt(float angle, float awaitedBoundary) {
    int below = -1;
    for (int i = 0; i < static_cast<int>(std::size(boundaries)); ++i)
        if (angle >= boundaries[i]) below = i;
    // Exact comparison works because the awaited value comes from this same table or equals its
    // first entry.
    if (below < 0 || boundaries[below] != awaitedBoundary) return {false, awaitedBoundary};
    const int next = (below + 1) % static_cast<int>(std::size(boundaries));
    return {true, boundaries[next]};
}
