#pragma once

#include <deque>
#include <optional>
#include <string_view>

#include "platform/input/InputListener.h"
#include "platform/input/Pointer.h"
#include "platform/physics/Ray.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScreenMetrics.h"

class World;

// The pointer of one world and where it goes. Window events and the driver's `pointer` command
// queue samples; each input phase applies them (one press or release a frame, so even a tap that
// arrived all at once is held for a frame), lets the UI take what lands on it, and leaves the
// rest to the world's ray casts.
//
// Hook it up with world.inputPhase = [&input] { input.BeginFrame(); }.
class Input {
public:
    Input(World& world, const ScreenMetrics& screen);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

    // The input of that world, or null when it has none (a bare test world, a headless run that
    // never made one).
    static Input* Of(const World& world);

    void InjectPointer(bool down, glm::vec2 windowPixels);
    void InjectPointerMove(glm::vec2 windowPixels);
    // Clicks the button as a tap at its centre would, at once and without the pointer (what the
    // driver's `press` does); false when a tap could not press it now.
    bool Click(Button& button);
    // Clicks the first button in drawing order that a tap could press now and that is bound to
    // that operation, as Click would; false when there is none.
    bool ClickBound(std::string_view operation);
    // One listener at a time, or none; it must outlive its time here.
    void SetListener(InputListener* listener) { this->listener = listener; }
    // The input phase of a frame.
    void BeginFrame();

    const Pointer& pointer() const { return current; }
    EventSystem& eventSystem() { return events; }
    const EventSystem& eventSystem() const { return events; }
    bool IsPointerOverUI() const { return events.IsPointerOverUI(); }
    // The pointer went down this frame on the world, not on the UI: a tap for the world's ray cast.
    bool WorldPressThisFrame() const {
        return current.pressedThisFrame && !events.IsPointerOverUI();
    }

    const ScreenMetrics& screen() const { return metrics; }
    void SetScreen(const ScreenMetrics& screen);

    // Through the main camera; empty when the world has no camera.
    std::optional<Ray> PointerRay() const { return ScreenPointToRay(current.position); }
    std::optional<Ray> ScreenPointToRay(glm::vec2 windowPixels) const;
    // Window pixels of a world point, for taps aimed at objects; empty without a camera or
    // behind it.
    std::optional<glm::vec2> WorldToScreenPoint(const glm::vec3& world) const;

private:
    struct Sample {
        enum class Kind { Down, Up, Move } kind;
        glm::vec2 position;
    };
    bool Apply(const Sample& sample);

    World& world;
    ScreenMetrics metrics;
    EventSystem events;
    Pointer current;
    std::deque<Sample> queue;
    InputListener* listener = nullptr;
};
