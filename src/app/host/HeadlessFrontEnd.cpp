/*
 * Stands between a scripted run and the world when there is no window to give input or show a
 * picture. The driver's commands turn text into pointer events, clicks and screenshots, and the
 * world's inputPhase hook has the pointer input begin its frame. The screen size is held by the
 * world, the pointer input and, once made, the renderer, and SetScreen brings them into step. The
 * hook and the commands keep a pointer to the front end, so it must outlive any driver that can
 * still run them.
 */
#include "app/host/HeadlessFrontEnd.h"

#include <cmath>

#include "app/driver/TestDriver.h"
#include "platform/World.h"
#include "platform/files/OutsideText.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace {

// Far off any screen, yet small enough that the camera's and the layout's arithmetic on a pointer
// position stays finite.
constexpr float maxPointerPixels = 100000.f;

// Used only in the error of press, to say what would have worked. Two buttons bound to "a" and "b"
// give "a, b"; buttons without an operation are left out because press has no name for them.
std::string PressableOperations(const World& world, const ScreenMetrics& screen) {
    std::string names;
    for (const auto& [button, centre] : EventSystem::PressableButtons(world, screen))
        if (!button->boundOperation.empty())
            names += (names.empty() ? "" : ", ") + button->boundOperation;
    return names.empty() ? "none" : names;
}

// The world's screen takes the new size first: the layout and the pointer read it from there.
ScreenMetrics ScreenOf(World& world, glm::ivec2 size) {
    world.screen.SetSize(glm::vec2(size));
    return world.screen.metrics();
}

}  // namespace

TestDriver::Reply HeadlessFrontEnd::PressableButtons(const World& world,
                                                     const ScreenMetrics& screen) {
    TestDriver::Reply buttons = TestDriver::Reply::array();
    for (const auto& [button, centre] : EventSystem::PressableButtons(world, screen)) {
        if (button->boundOperation.empty()) continue;
        // Rounded to whole pixels, so a centre at 269.6 is reported as 270 and can be handed
        // straight to the pointer command.
        buttons.push_back({{"operation", button->boundOperation},
                           {"path", button->gameObject().Path()},
                           {"x", std::round(centre.x)},
                           {"y", std::round(centre.y)}});
    }
    return buttons;
}

// ScreenOf runs while the members are being built, so the world already has its size when
// pointerInput is constructed.
HeadlessFrontEnd::HeadlessFrontEnd(World& world, glm::ivec2 screen)
    : world(world), screen(screen), pointerInput(world, ScreenOf(world, screen)) {
    world.inputPhase = [this] { pointerInput.BeginFrame(); };
}

// The world can outlive the front end; a hook left in place would call into a destroyed object at
// its next input phase.
HeadlessFrontEnd::~HeadlessFrontEnd() { world.inputPhase = nullptr; }

void HeadlessFrontEnd::SetScreen(glm::ivec2 size) {
    screen = size;
    pointerInput.SetScreen(ScreenOf(world, size));
    // Without a renderer nothing is lost: SaveScreenshot later builds one from the screen stored
    // above.
    if (render) render->SetOutputSize(size);
}

FileWriteResult HeadlessFrontEnd::SaveScreenshot(const std::filesystem::path& file) {
    if (!render) render = std::make_unique<RenderSystem>(world, screen);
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
        // The word is checked first because the comparison below would take anything other than
        // "down" for an up.
        if (a.words.size() != 3 || (a.words[0] != "down" && a.words[0] != "up"))
            throw TestDriver::Error("usage: pointer down|up X Y");
        pointerInput.InjectPointer(
            a.words[0] == "down",
            {TestDriver::ParseFloat(a.words[1], "X", -maxPointerPixels, maxPointerPixels),
             TestDriver::ParseFloat(a.words[2], "Y", -maxPointerPixels, maxPointerPixels)});
        return TestDriver::Reply{{"ok", true}};
    });
    driver.AddStateField([this](TestDriver::Reply& state) {
        state["buttons"] = PressableButtons(world, pointerInput.screen());
    });
    driver.AddCommand("press", "press OPERATION", [this](const TestDriver::Arguments& a) {
        if (a.words.size() != 1) throw TestDriver::Error("usage: press OPERATION");
        // Several buttons may share an operation. They are tried in turn and the first that
        // accepts the click ends the command, so one press clicks at most one button.
        const ScreenMetrics& screen = pointerInput.screen();
        for (Button* button : EventSystem::ButtonsFor(world, screen, a.words[0]))
            if (pointerInput.Click(*button)) return TestDriver::Reply{{"ok", true}};
        // Reached both when no button has the operation and when each one that has it refused the
        // click.
        throw TestDriver::Error("nothing pressable is bound to \"" + a.words[0] +
                                "\" (pressable: " + PressableOperations(world, screen) + ")");
    });
}
