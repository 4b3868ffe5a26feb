/*
 * Turns world points and operations into input for the game. Tap projects a point, injects the
 * pointer and steps frames itself, whereas Press only passes the click on and leaves stepping to
 * the caller.
 */
#include "probe/Finger.h"

#include <utility>

#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Operation.h"

Finger::Finger(Input& input, std::function<void()> stepFrame)
    : input(input), stepFrame(std::move(stepFrame)) {}

std::optional<glm::vec2> Finger::Tap(const glm::vec3& point) {
    const std::optional<glm::vec2> pixel = input.WorldToScreenPoint(point);
    // An unseen point returns before any injection or stepping, so the game does not advance.
    if (!pixel) return std::nullopt;
    input.InjectPointer(true, *pixel);
    input.InjectPointer(false, *pixel);
    for (int frame = 0; frame < framesPerTap; ++frame) stepFrame();
    return pixel;
}

std::optional<glm::vec2> Finger::Tap(const Collider& target) { return Tap(MiddleOf(target)); }

glm::vec3 Finger::MiddleOf(const Collider& target) {
    const ColliderShape shape = target.WorldShape();
    // Any shape that is not a sphere is read as a box.
    return shape.isSphere() ? shape.sphere().center : shape.box().center;
}

bool Finger::Press(const Operation& operation) { return input.ClickBound(operation.name); }

bool Finger::CanPress(const World& world, const Operation& operation) {
    const Input* input = Input::Of(world);
    return input && !EventSystem::ButtonsFor(world, input->screen(), operation.name).empty();
}
