/*
 * Turns the pointer's state into presses, releases and button clicks by testing it against the
 * laid-out elements, where later entries lie on top. On a frame that is not idle, Process builds
 * that list once and gives the topmost hit to Press, which keeps the nearest handling ancestor in
 * pressTarget; the pressed look and Release work from that target until Release clears it. Clicks
 * without a pointer rest on PressableButtons, which makes the same hit test at each button's
 * centre, and end in the same RunClick.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiLayout.h"

namespace {

bool HandlesPointer(const GameObject& object) {
    if (object.GetComponent<Button>()) return true;
    // Enabled or not, a handler claims the press here; ForEachHandler later skips a disabled one,
    // so the press is swallowed instead of passing to a parent.
    for (const auto& component : object.Components())
        if (dynamic_cast<const PointerHandler*>(component.get())) return true;
    return false;
}

template <class Call>
void ForEachHandler(GameObject& object, Call call) {
    // PointerHandler is not a Component, so the cast goes across to a sibling base, and the
    // enabled state must be asked of the component.
    for (const auto& component : object.Components())
        if (auto* handler = dynamic_cast<PointerHandler*>(component.get());
            handler && component->isActiveAndEnabled())
            call(*handler);
}

// Heard before the click does its work, so a button that turns the sound on is heard and one
// that turns it off fades with it.
void RunClick(Button& button) {
    AudioSystem* audio = AudioSystem::instance();
    const World& world = button.world();
    const AudioClip* clip =
        button.clickSound.empty() ? nullptr : world.sounds.Find(button.clickSound);
    if (audio && clip) audio->Play(*clip, world.audioListener, 1.f);
    if (button.onClick) button.onClick();
}

}  // namespace

// The result points into the given vector and is good only as long as that vector lives.
const UiElement* EventSystem::TopmostAt(const std::vector<UiElement>& elements, glm::vec2 pixel) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->catchesPointer && it->Contains(pixel)) return &*it;
    return nullptr;
}

GameObject* EventSystem::ElementAt(glm::vec2 pixel, const ScreenMetrics& screen) const {
    const std::vector<UiElement> elements = UiLayout::Build(world, screen);
    const UiElement* hit = TopmostAt(elements, pixel);
    return hit ? hit->object : nullptr;
}

GameObject* EventSystem::PressTargetFor(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (HandlesPointer(t->gameObject())) return &t->gameObject();
        // Tested after the canvas's own object, so a handler on the canvas still counts but
        // nothing above it does.
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

bool EventSystem::IsOverTarget(const UiElement* hit) const {
    const GameObject* target = pressTarget.Get();
    if (!target || !hit) return false;
    // A hit on something inside the target, such as a button's label, counts as being over the
    // target.
    return hit->object->transform().IsChildOf(target->transform());
}

// Laying out every canvas costs more than the rest of a quiet frame's UI work, and most frames
// of play have the pointer idle.
void EventSystem::Process(const Pointer& pointer, const ScreenMetrics& screen) {
    const bool idle = !pointer.isDown && !pointer.pressedThisFrame && !pointer.releasedThisFrame &&
                      !pressTarget.Get();
    if (idle) {
        // Leaves the answer to IsPointerOverUI, which works it out from the position and screen
        // stored here and keeps it until the next Process.
        pointerOverUI.reset();
        idlePosition = pointer.position;
        idleScreen = screen;
        return;
    }
    const std::vector<UiElement> elements = UiLayout::Build(world, screen);
    const UiElement* hit = TopmostAt(elements, pointer.position);
    pointerOverUI = hit != nullptr;
    // Press comes before Release, so a tap that starts and ends within one frame still clicks.
    if (pointer.pressedThisFrame) Press(hit ? hit->object : nullptr, pointer);
    // With the pointer up this raises the button, and it must precede Release, which clears the
    // pressTarget it needs.
    SetPressedLook(pointer.isDown && IsOverTarget(hit));
    if (pointer.releasedThisFrame) Release(hit, pointer);
}

bool EventSystem::IsPointerOverUI() const {
    if (!pointerOverUI)
        pointerOverUI = TopmostAt(UiLayout::Build(world, idleScreen), idlePosition) != nullptr;
    return *pointerOverUI;
}

void EventSystem::Press(GameObject* hit, const Pointer& pointer) {
    // Raises the previous target's button while pressTarget still names it.
    SetPressedLook(false);
    GameObject* target = PressTargetFor(hit);
    pressTarget = HandleOf(target);
    const auto* button = target ? target->GetComponent<Button>() : nullptr;
    // A press on anything but a pressable button, empty space included, clears the selection.
    SetSelectedGameObject(button && button->IsPressable() ? target : nullptr);
    if (target)
        ForEachHandler(*target, [&](PointerHandler& h) { h.OnPointerDown({pointer.position}); });
}

void EventSystem::Release(const UiElement* hit, const Pointer& pointer) {
    GameObject* target = pressTarget.Get();
    pressTarget.Reset();
    if (!target) return;
    // Settled before the handlers run, whereas IsPressable is asked after them, so an OnPointerUp
    // that disables the button stops its click.
    const bool over = hit && hit->object->transform().IsChildOf(target->transform());
    ForEachHandler(*target, [&](PointerHandler& h) { h.OnPointerUp({pointer.position}); });
    auto* button = target->GetComponent<Button>();
    if (over && button && button->IsPressable()) RunClick(*button);
}

void EventSystem::SetPressedLook(bool pressed) {
    GameObject* target = pressTarget.Get();
    if (!target) return;
    if (auto* button = target->GetComponent<Button>())
        button->pressedLook = pressed && button->IsPressable();
}

void EventSystem::SetSelectedGameObject(GameObject* object) { selected = HandleOf(object); }

bool EventSystem::Click(Button& button, const ScreenMetrics& screen) {
    const std::vector<PressableButton> pressable = PressableButtons(world, screen);
    const bool reachable =
        std::any_of(pressable.begin(), pressable.end(),
                    [&button](const PressableButton& found) { return found.button == &button; });
    if (!reachable) return false;
    ClickPressable(button);
    return true;
}

void EventSystem::ClickPressable(Button& button) {
    SetSelectedGameObject(&button.gameObject());
    RunClick(button);
}

std::vector<EventSystem::PressableButton> EventSystem::PressableButtons(
    const World& world, const ScreenMetrics& screen) {
    const std::vector<UiElement> elements = UiLayout::Build(world, screen);
    std::vector<PressableButton> pressable;
    for (const UiElement& element : elements) {
        auto* button = element.object->GetComponent<Button>();
        if (!button || !button->IsPressable()) continue;
        // The local origin is the pivot, not the middle: corners (-50, -20) and (150, 60) give a
        // centre of (50, 20).
        const glm::vec2 centre = element.ToScreen((element.rectMin + element.rectMax) * 0.5f);
        const UiElement* hit = TopmostAt(elements, centre);
        // The topmost hit may be the button's own label, so the climb from it must lead back to
        // this object; a nearer handler in between would take the press instead.
        if (!hit || PressTargetFor(hit->object) != element.object) continue;
        pressable.push_back({button, centre});
    }
    return pressable;
}

std::vector<Button*> EventSystem::ButtonsFor(const World& world, const ScreenMetrics& screen,
                                             std::string_view operation) {
    std::vector<Button*> found;
    for (const PressableButton& pressable : PressableButtons(world, screen))
        if (pressable.button->boundOperation == operation) found.push_back(pressable.button);
    return found;
}
