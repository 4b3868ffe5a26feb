#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "board/LockController.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiLayout.h"
#include "state/Tags.h"
#include "support/EconomyFixture.h"

namespace {

struct CardCase {
    const char* name;
    GameObject* ButtonHandler::*card;  // null: the start panel's HUD alone
};

void PrintTo(const CardCase& c, std::ostream* out) { *out << c.name; }

// The endless board between turns, on the start panel with the play button shown and coins for
// the first row-6 lock, played through the real pointer. A card is shown over the start panel,
// as the pop-ups to come will be.
class CardBackdrop : public EconomyFixture, public testing::WithParamInterface<CardCase> {
protected:
    void SetUp() override {
        UseEndlessMode();
        LoadBoard();
        BuildAndSettle();
        input = std::make_unique<Input>(*world, screen);
        world->inputPhase = [this] { input->BeginFrame(); };
        SetCoins(80);
        ASSERT_TRUE(Hub().startPanel->activeSelf());
        ASSERT_TRUE(Hub().playButton->activeSelf());
        if (GetParam().card) ShowInertCard(*(Hub().*GetParam().card));
    }
    // The card's own buttons still catch the pointer but do nothing, so that a tap at the lock
    // that lands on one of them (the lock may sit behind a card's button, as the camera has it)
    // tells only whether the board behind the card heard it.
    void ShowInertCard(GameObject& card) {
        card.SetActive(true);
        for (Button* button : card.GetComponentsInChildren<Button>()) button->interactable = false;
    }
    void TearDown() override { world->inputPhase = nullptr; }

    LockController& Lock() { return BoardSceneFixture::Lock(5, 0); }
    glm::vec2 LockPixel() {
        for (Transform* child : Lock().transform().Children())
            if (child->gameObject().tag == Tags::lock) {
                const ColliderShape shape =
                    child->gameObject().GetComponent<Collider>()->WorldShape();
                return *input->WorldToScreenPoint(shape.isSphere() ? shape.sphere().center
                                                                   : shape.box().center);
            }
        ADD_FAILURE() << "the lock has no button";
        return {};
    }
    glm::vec2 PlayButtonPixel() {
        for (const UiElement& element : UiLayout::Build(*world, screen))
            if (element.object == Hub().playButton)
                return element.ToScreen((element.rectMin + element.rectMax) * 0.5f);
        ADD_FAILURE() << "the play button is not laid out";
        return {};
    }
    void TapAt(glm::vec2 pixel) {
        input->InjectPointer(true, pixel);
        input->InjectPointer(false, pixel);
        Step(2);
    }

    const ScreenMetrics screen = ScreenMetrics::Full({540.f, 960.f});
    std::unique_ptr<Input> input;
};

TEST_P(CardBackdrop, NothingBehindAShownCardCanBeTappedOrPressed) {
    const bool open = GetParam().card == nullptr;

    EXPECT_EQ(EventSystem::ButtonsFor(*world, screen, "StartGame").size(), open ? 1u : 0u);
    TapAt(LockPixel());
    EXPECT_EQ(Lock().gameObject().activeSelf(), !open) << "the lock is bought only on the HUD";
    EXPECT_EQ(Coins(), open ? 0 : 80);
    TapAt(PlayButtonPixel());
    EXPECT_EQ(Board().waitingForTurnEnd, open) << "a turn starts only on the HUD";
}

INSTANTIATE_TEST_SUITE_P(
    Hub, CardBackdrop,
    testing::Values(CardCase{"NoCard", nullptr}, CardCase{"Pause", &ButtonHandler::pausePanel},
                    CardCase{"Settings", &ButtonHandler::settingsPanel},
                    CardCase{"LevelCompleted", &ButtonHandler::levelCompletedPanel},
                    CardCase{"GameOver", &ButtonHandler::gameOverPanel},
                    CardCase{"Offer", &ButtonHandler::popupPanel},
                    CardCase{"BonusWheel", &ButtonHandler::spinPanel},
                    CardCase{"WheelResult", &ButtonHandler::spinRewardPanel}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
