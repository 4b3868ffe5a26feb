#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr double frame = 1.0 / 60.0;

// Notes what the pointer does on its element, the way a hold-to-aim button does.
class HoldRecorder : public Component, public PointerHandler {
public:
    std::vector<std::string> log;
    void OnPointerDown(const PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
};

// Stands in for the board's tap handling: it casts only when the UI did not take the press.
class WorldTaps : public Component {
public:
    int casts = 0;
    void Update() override {
        const Input* input = Input::Of(world());
        if (input && input->pointer().pressedThisFrame && !input->IsPointerOverUI() &&
            input->PointerRay())
            ++casts;
    }
};

// A 540 × 960 screen (canvas scale 0.5) with a full-screen panel background that must let taps
// through, and a 400 × 200 button in its middle (pixels 170..370 × 430..530).
class UiPointer : public testing::Test {
protected:
    UiPointer() {
        world.CreateObject("Main Camera").AddComponent<Camera>();
        taps = &world.CreateObject("Board").AddComponent<WorldTaps>();
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& panel = Element("StartPanel", canvas.transform());
        panel.GetComponent<RectTransform>()->SetStretch();
        panel.AddComponent<Image>().color = {0, 0, 0, 0.4f};
        GameObject& play = Element("PlayButton", panel.transform());
        play.GetComponent<RectTransform>()->sizeDelta = {400.f, 200.f};
        play.AddComponent<Image>().sprite = "Button";
        button = &play.AddComponent<Button>();
        button->boundOperation = "StartGame";
        button->onClick = [this] { ++clicks; };
        world.inputPhase = [this] { input.BeginFrame(); };
    }

    GameObject& Element(const char* name, Transform& parent) {
        GameObject& object = world.CreateObject(name, &parent);
        object.AddComponent<RectTransform>();
        return object;
    }

    void Tap(glm::vec2 at) {
        input.InjectPointer(true, at);
        world.Step(frame);
        input.InjectPointer(false, at);
        world.Step(frame);
    }

    World world;
    const ScreenMetrics screen = ScreenMetrics::Full({540.f, 960.f});
    Input input{world, screen};
    WorldTaps* taps = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    const glm::vec2 onButton{270.f, 480.f};
    const glm::vec2 onPanel{270.f, 200.f};
};

TEST_F(UiPointer, APressOnAButtonClicksItAndNeverReachesTheWorld) {
    input.InjectPointer(true, onButton);
    world.Step(frame);
    EXPECT_TRUE(input.IsPointerOverUI());
    EXPECT_FALSE(input.WorldPressThisFrame());
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(clicks, 0);  // a click is a release on the button
    input.InjectPointer(false, onButton);
    world.Step(frame);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(input.eventSystem().currentSelectedGameObject(), &button->gameObject());
    EXPECT_EQ(taps->casts, 0);
}

TEST_F(UiPointer, APanelBackgroundLetsTheTapThroughToTheWorld) {
    input.InjectPointer(true, onPanel);
    world.Step(frame);
    EXPECT_FALSE(input.IsPointerOverUI());
    EXPECT_TRUE(input.WorldPressThisFrame());
    input.InjectPointer(false, onPanel);
    world.Step(frame);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(taps->casts, 1);
}

// A pointer that only moves (a mouse over the window) presses nothing, yet still says whether it
// is over the UI, and says it for where it now stands.
TEST_F(UiPointer, AnIdlePointerSaysWhetherItIsOverTheUi) {
    const struct {
        const char* name;
        glm::vec2 at;
        bool overUi;
    } cases[] = {
        {"over the button", onButton, true},
        {"over the panel background", onPanel, false},
        {"back over the button", onButton, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        input.InjectPointerMove(testCase.at);
        world.Step(frame);
        EXPECT_EQ(input.IsPointerOverUI(), testCase.overUi);
        EXPECT_FALSE(button->isPressed());
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(taps->casts, 0);
}

TEST_F(UiPointer, AnImageMarkedAsRaycastTargetBlocksTheWorld) {
    button->gameObject().transform().parent()->gameObject().GetComponent<Image>()->raycastTarget =
        true;
    Tap(onPanel);
    EXPECT_EQ(taps->casts, 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointer, ReleasingAwayFromTheButtonCancelsTheClick) {
    input.InjectPointer(true, onButton);
    world.Step(frame);
    input.InjectPointerMove(onPanel);
    world.Step(frame);
    EXPECT_FALSE(button->isPressed());  // the face rises when the finger slides off
    input.InjectPointer(false, onPanel);
    world.Step(frame);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointer, ANonInteractableButtonStillCatchesThePointerButDoesNotClick) {
    button->interactable = false;
    Tap(onButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(taps->casts, 0);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(UiPointer, AHiddenButtonNeitherClicksNorBlocks) {
    button->gameObject().SetActive(false);
    Tap(onButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(taps->casts, 1);
}

TEST_F(UiPointer, PointerHandlersHearThePressAndTheReleaseWhereverItEnds) {
    auto& hold = button->gameObject().AddComponent<HoldRecorder>();
    input.InjectPointer(true, onButton);
    world.Step(frame);
    EXPECT_EQ(hold.log, std::vector<std::string>{"down"});
    input.InjectPointer(false, onPanel);
    world.Step(frame);
    EXPECT_EQ(hold.log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(UiPointer, TheDriverPressFindsTheButtonByItsOperation) {
    EXPECT_EQ(EventSystem::ButtonsFor(world, screen, "StartGame"), std::vector<Button*>{button});
    EXPECT_TRUE(EventSystem::ButtonsFor(world, screen, "OpenSettings").empty());
    EXPECT_TRUE(input.eventSystem().Click(*button, screen));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(input.eventSystem().currentSelectedGameObject(), &button->gameObject());
    button->interactable = false;
    EXPECT_TRUE(EventSystem::ButtonsFor(world, screen, "StartGame").empty());
    EXPECT_FALSE(input.eventSystem().Click(*button, screen));
    EXPECT_EQ(clicks, 1);
}

// A card's backdrop drawn over the button: what lies behind it is neither tapped nor pressed nor
// listed, while the card's own buttons are.
TEST_F(UiPointer, ABackdropDrawnOverAButtonTakesItsTapsAndItsPress) {
    Transform& canvas = *button->transform().parent()->parent();
    GameObject& backdrop = Element("Backdrop", canvas);
    backdrop.GetComponent<RectTransform>()->SetStretch();
    backdrop.AddComponent<Image>().raycastTarget = true;
    GameObject& back = Element("BackButton", backdrop.transform());
    back.GetComponent<RectTransform>()->sizeDelta = {200.f, 100.f};
    back.GetComponent<RectTransform>()->anchoredPosition = {0.f, -600.f};
    back.AddComponent<Button>().boundOperation = "Back";

    Tap(onButton);
    Tap(onPanel);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(taps->casts, 0);
    EXPECT_TRUE(EventSystem::ButtonsFor(world, screen, "StartGame").empty());
    EXPECT_FALSE(input.eventSystem().Click(*button, screen));
    EXPECT_EQ(clicks, 0);
    const auto pressable = EventSystem::PressableButtons(world, screen);
    ASSERT_EQ(pressable.size(), 1u);
    EXPECT_EQ(pressable[0].button, back.GetComponent<Button>());
    EXPECT_EQ(pressable[0].centre, glm::vec2(270.f, 780.f));

    backdrop.SetActive(false);
    EXPECT_EQ(EventSystem::ButtonsFor(world, screen, "StartGame"), std::vector<Button*>{button});
}

TEST_F(UiPointer, APointerPressAtTheButtonReachesTheSameOperationAsPress) {
    // What the driver's `pointer down|up X Y` does, at the button's place on screen.
    std::vector<std::string> operations;
    button->onClick = [&] { operations.push_back(button->boundOperation); };
    Tap(onButton);
    input.eventSystem().Click(*EventSystem::ButtonsFor(world, screen, "StartGame").front(), screen);
    EXPECT_EQ(operations, (std::vector<std::string>{"StartGame", "StartGame"}));
}

// Every click sounds the world's click clip, a tap's and the driver's press alike; a press
// released away from the button, or a button made silent, sounds nothing.
TEST_F(UiPointer, AClickSoundsTheWorldsClickClip) {
    AudioSystem audio{false};
    world.sounds.Add(
        {Button::defaultClickSound, SoundSynth::Sweep(1500.f, 1200.f, 0.03f, 100.f, 0.3f)});
    Tap(onButton);
    input.eventSystem().Click(*button, screen);
    EXPECT_EQ(audio.playCount(), 2);
    input.InjectPointer(true, onButton);
    world.Step(frame);
    input.InjectPointer(false, onPanel);
    world.Step(frame);
    button->clickSound.clear();
    Tap(onButton);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(audio.playCount(), 2);
}

}  // namespace
