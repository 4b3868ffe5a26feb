#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/input/Pointer.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/UiElement.h"

class Button;
class GameObject;
class World;

// Routes the pointer to the UI before the world sees it. A press on an element that catches the
// pointer (a button, or an image or text marked raycastTarget) belongs to the UI: the element's
// pointer handlers hear it, a button shows its pressed look and clicks on release over it, and
// IsPointerOverUI() tells world taps to stay away. Presses anywhere else are the world's.
class EventSystem {
public:
    explicit EventSystem(World& world) : world(world) {}
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Once a frame, in the input phase, with the pointer as it now stands.
    void Process(const Pointer& pointer, const ScreenMetrics& screen);

    // True while the pointer is over an element that catches it (as of this frame's input phase).
    // A pointer that is not held and neither went down nor came up this frame touches nothing, so
    // the input phase leaves the UI unlaid and the answer is worked out when asked.
    bool IsPointerOverUI() const;
    // The topmost element catching the pointer at that pixel, or null.
    GameObject* ElementAt(glm::vec2 pixel, const ScreenMetrics& screen) const;

    // The element last pressed (a button just clicked is selected before its onClick runs).
    GameObject* currentSelectedGameObject() const { return selected.Get(); }
    void SetSelectedGameObject(GameObject* object);

    // A button a tap could press now, and the window pixel of its centre.
    struct PressableButton {
        Button* button;
        glm::vec2 centre;
    };
    // The buttons a tap could press now, in drawing order: active, enabled and interactable, and
    // not covered, so that a press at their centre lands on them. A button under something drawn
    // over it that catches the pointer (a card's backdrop) is not pressable, however visible.
    static std::vector<PressableButton> PressableButtons(const World& world,
                                                         const ScreenMetrics& screen);
    // The pressable buttons bound to that operation.
    static std::vector<Button*> ButtonsFor(const World& world, const ScreenMetrics& screen,
                                           std::string_view operation);
    // Clicks a button as a tap at its centre would, without the pointer: what the driver's
    // `press` does. False when a tap could not press it now.
    bool Click(Button& button, const ScreenMetrics& screen);
    // The click itself, for a button the caller has just found among the pressable ones: laying
    // the UI out again to check would find the same.
    void ClickPressable(Button& button);

private:
    static const UiElement* TopmostAt(const std::vector<UiElement>& elements, glm::vec2 pixel);
    static GameObject* PressTargetFor(GameObject* hit);
    bool IsOverTarget(const UiElement* hit) const;
    void Press(GameObject* hit, const Pointer& pointer);
    void Release(const UiElement* hit, const Pointer& pointer);
    void SetPressedLook(bool pressed);

    World& world;
    Handle<GameObject> selected;
    Handle<GameObject> pressTarget;
    // Empty after an idle input phase until asked, with where the pointer stood then.
    mutable std::optional<bool> pointerOverUI = false;
    glm::vec2 idlePosition{0.f};
    ScreenMetrics idleScreen;
};
