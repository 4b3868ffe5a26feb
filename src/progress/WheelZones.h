#pragma once

#include <optional>

// The six zones of the bonus wheel and where its ticks sound, by the wheel's angle in degrees
// (reduced to 0..360). A uniformly drawn angle gives "X1" half the time, "X2" a third and "X3"
// a sixth.
//
//   zone 0   0 ≤ a < 30 and 330 < a ≤ 360   "X2"
//   zone 1   30 ≤ a < 90                     "X1"
//   zone 2   90 ≤ a < 150                    "X2"
//   zone 3   150 ≤ a < 210                   "X1"
//   zone 4   210 ≤ a < 270                   "X3"
//   zone 5   270 ≤ a ≤ 330                   "X1"
class WheelZones {
public:
    static constexpr int zoneCount = 6;
    // The boundary the first tick of a spin waits for.
    static constexpr float firstTickBoundary = 30.f;

    // Where a spin through that many degrees from rest leaves the wheel: 900 + 45 leaves it at
    // 225, two and a half turns on.
    static float StopAngle(float spinAmount);
    // None for an angle outside 0..360.
    static std::optional<int> ZoneOf(float angle);
    // "X1", "X2" or "X3"; "" for an angle outside 0..360.
    static const char* ResultOf(float angle);
    static const char* ResultOfZone(int zone);

    // The tick rule, at every step of a spin: the wheel at `angle` sounds a tick when the
    // boundary just at or below it is the one the spin waits for, and then waits for the next
    // boundary in turning order (330 is followed by 30 of the next turn). An angle below 30 has
    // no boundary below it. A step that jumps a whole zone skips that boundary's tick, and the
    // ticking resumes when the wheel next reaches the boundary waited for.
    struct Tick {
        bool sounds = false;
        float nextBoundary = firstTickBoundary;
    };
    static Tick TickAt(float angle, float awaitedBoundary);
};
