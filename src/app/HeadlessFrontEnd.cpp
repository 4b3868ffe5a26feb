/*
 * Drives the game's pointer and takes its pictures without a window. While it lives, the world's
 * input phase runs this object's pointer input each time. AddToDriver exposes it as the
 * screenshot, pointer and press commands and the buttons state field. Those callbacks capture this
 * object, so it must outlive the driver's use of them.
 */
#include "app/HeadlessFrontEnd.h"

#include <cmath>

#include "app/OutsideText.h"
#include "app/TestDriver.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiLayout.h"

namespace {

// Used only for the error of a failed press. Two pressable buttons bound to one operation put its
// name in the list twice.
std::string PressableOperations(const World& world) {
    std::string names;
    for (const Button* button : EventSystem::Buttons(world))
        if (button->IsPressable() && !button->boundOperation.empty())
            names += (names.empty() ? "" : ", ") + button->boundOperation;
    return names.empty() ? "none" : names;
}

// Where each pressable button sits on screen, so a tool can aim the pointer at it.
TestDriver::Reply PressableButtons(const World& world, const ScreenMetrics& screen) {
    TestDriver::Reply buttons = TestDriver::Reply::array();
    for (const UiElement& element : UiLayout::Build(world, screen)) {
        const auto* button = element.object->GetComponent<Button>();
        if (!button || !button->IsPressable() || button->boundOperation.empty()) continue;
        // The middle of the layout rectangle, then mapped to the screen: corners (0, 40) and (100,
        // 60) give (50, 50) before ToScreen. The result is rounded to whole numbers below.
        const glm::vec2 centre = element.ToScreen((element.rectMin + element.rectMax) * 0.5f);
        buttons.push_back({{"operation", button->boundOperation},
                           {"path", element.object->Path()},
                           {"x", std::round(centre.x)},
                           {"y", std::round(centre.y)}});
    }
    return buttons;
}

}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(World& world)
    : world(world), pointerInput(world, ScreenMetrics::Full(glm::vec2(screenSize))) {
    // The world holds one input callback, so a second front end on the same world would replace
    // this one, and the destructor of either clears it.
    world.inputPhase = [this] { pointerInput.BeginFrame(); };
}

// The callback captures this object, so it must be gone before pointerInput is. The world
// therefore has to outlive the front end.
HeadlessFrontEnd::~HeadlessFrontEnd() { world.inputPhase = nullptr; }

FileWriteResult HeadlessFrontEnd::SaveScreenshot(const std::filesystem::path& file) {
    // The renderer is made at the first picture and kept for later ones, so a run that takes none
    // never sets it up.
    if (!render) render = std::make_unique<RenderSystem>(world, screenSize);
    return render->SaveScreenshot(file);
}

void HeadlessFrontEnd::AddToDriver(TestDriver& driver) {
    driver.AddCommand("screenshot", "screenshot FILE", [this](const TestDriver::Arguments& a) {
        if (a.rest.empty()) throw TestDriver::Error("usage: screenshot FILE");
        if (FileWriteResult written = SaveScreenshot(a.rest); !written)
            throw TestDriver::Error("could not write " + OutsideText::Printable(a.rest) + ": " +
                                    written.error);
        return TestDriver::Reply{{"ok", true}};
    });
    driver.AddCommand("pointer", "pointer down|up X Y", [this](const TestDriver::Arguments& a) {
        // The count is tested first, so a.words[0] is read only when it exists.
        if (a.words.size() != 3 || (a.words[0] != "down" && a.words[0] != "up"))
            throw TestDriver::Error("usage: pointer down|up X Y");
        pointerInput.InjectPointer(a.words[0] == "down",
                                   {TestDriver::ParseFloat(a.words[1]), TestDriver::ParseFloat(a.words[2])});
        return TestDriver::Reply{{"ok", true}};
    });
    driver.AddStateField([this](TestDriver::Reply& state) {
        state["buttons"] = PressableButtons(world, pointerInput.screen());
    });
    driver.AddCommand("press", "press OPERATION", [this](const TestDriver::Arguments& a) {
        if (a.words.size() != 1) throw TestDriver::Error("usage: press OPERATION");
        // Tries the bound buttons in order and stops at the first whose click is accepted. A
        // pressable button that refuses the click does not end the search; the error comes only
        // when none accepts.
        for (Button* button : EventSystem::ButtonsFor(world, a.words[0]))
            if (button->IsPressable() && pointerInput.eventSystem().Click(*button))
                return TestDriver::Reply{{"ok", true}};
        throw TestDriver::Error("nothing pressable is bound to \"" + a.words[0] +
                                "\" (pressable: " + PressableOperations(world) + ")");
    });
}
