#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

class Collider;
class Input;
class World;
struct Operation;

// One finger on the screen, as a player has it: a tap is down on one frame and up on the next, at
// the pixel where the camera sees the point; a press clicks whatever button is bound to an
// operation and reachable now. The tools act on the game only through it.
class Finger {
public:
    // stepFrame advances the game one frame: the caller decides what a frame is.
    Finger(Input& input, std::function<void()> stepFrame);

    // The pixel tapped, or nothing (and no tap) when the point is not in front of the camera.
    std::optional<glm::vec2> Tap(const glm::vec3& point);
    // The middle of the collider's tap target.
    std::optional<glm::vec2> Tap(const Collider& target);
    // Where a tap on the collider lands: the middle of its shape, in the world.
    static glm::vec3 MiddleOf(const Collider& target);
    // Clicks the button bound to the operation; false when none is pressable.
    bool Press(const Operation& operation);

    // A tap could press a button bound to the operation now: one is shown and no card covers it.
    static bool CanPress(const World& world, const Operation& operation);

    static constexpr int framesPerTap = 2;

private:
    Input& input;
    std::function<void()> stepFrame;
};
