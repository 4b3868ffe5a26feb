#include "platform/input/Input.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

// A world has at most one input; it is reached through the world's services.
Input::Input(World& world, const ScreenMetrics& screen)
    : world(world), metrics(screen), events(world) {
    world.services.input = this;
}

Input::~Input() {
    if (world.services.input == this) world.services.input = nullptr;
}

Input* Input::Of(const World& world) { return world.services.input; }

void Input::InjectPointer(bool down, glm::vec2 windowPixels) {
    queue.push_back({down ? Sample::Kind::Down : Sample::Kind::Up, windowPixels});
    if (listener) listener->PointerQueued(down, windowPixels);
}

void Input::InjectPointerMove(glm::vec2 windowPixels) {
    queue.push_back({Sample::Kind::Move, windowPixels});
    if (listener) listener->PointerMoveQueued(windowPixels);
}

bool Input::Click(Button& button) {
    // The listener hears of the click before it runs: what the button does may move or hide it.
    if (listener) {
        const auto pressable = EventSystem::PressableButtons(world, metrics);
        if (std::none_of(pressable.begin(), pressable.end(),
                         [&](const auto& found) { return found.button == &button; }))
            return false;
        listener->ButtonClicked(button);
    }
    return events.Click(button, metrics);
}

// One layout for the finding and the click, where Click on a found button would lay out again.
bool Input::ClickBound(std::string_view operation) {
    for (const EventSystem::PressableButton& found :
         EventSystem::PressableButtons(world, metrics)) {
        if (found.button->boundOperation != operation) continue;
        if (listener) listener->ButtonClicked(*found.button);
        events.ClickPressable(*found.button);
        return true;
    }
    return false;
}

void Input::SetScreen(const ScreenMetrics& screen) {
    metrics = screen;
    if (listener) listener->ScreenChanged(screen);
}

bool Input::Apply(const Sample& sample) {
    current.position = sample.position;
    if (sample.kind == Sample::Kind::Move) return false;
    const bool down = sample.kind == Sample::Kind::Down;
    if (down == current.isDown) return false;  // a repeated press or a stray release
    current.isDown = down;
    (down ? current.pressedThisFrame : current.releasedThisFrame) = true;
    return true;
}

void Input::BeginFrame() {
    current.pressedThisFrame = false;
    current.releasedThisFrame = false;
    while (!queue.empty()) {
        const Sample sample = queue.front();
        const bool isTransition = sample.kind != Sample::Kind::Move &&
                                  (sample.kind == Sample::Kind::Down) != current.isDown;
        // One press or release a frame: the next waits, so the game sees every tap held.
        if (isTransition && (current.pressedThisFrame || current.releasedThisFrame)) break;
        queue.pop_front();
        Apply(sample);
    }
    events.Process(current, metrics);
}

std::optional<Ray> Input::ScreenPointToRay(glm::vec2 windowPixels) const {
    const Camera* camera = Camera::Main(world);
    if (!camera) return std::nullopt;
    return camera->ScreenPointToRay(windowPixels, metrics.size);
}

std::optional<glm::vec2> Input::WorldToScreenPoint(const glm::vec3& point) const {
    const Camera* camera = Camera::Main(world);
    if (!camera) return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreenPoint(point, metrics.size);
    if (screen.z <= 0.f) return std::nullopt;
    return glm::vec2(screen);
}
