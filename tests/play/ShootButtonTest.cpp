/*
 * Sends pointer events into a live board to check that the play button counts as held from press
 * to release, and that a lock tap does nothing meanwhile. The fixture builds an endless board and
 * hooks its own Input into the world's input phase, so an injected event takes effect only once a
 * test steps the world. Pixels are looked up from the scene as it stands, not written down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/LockController.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/ui/EventSystem.h"
#include "play/StartShootButtonController.h"
#include "state/Tags.h"
#include "support/EconomyFixture.h"

namespace {

// The endless board of a fresh install with coins enough for the first lock, tapped through the
// real input.
class ShootButton : public EconomyFixture {
protected:
    void SetUp() override {
        UseEndlessMode();
        LoadBoard();
        BuildAndSettle();
        input = std::make_unique<Input>(*world, ScreenMetrics::Full({540.f, 960.f}));
        world->inputPhase = [this] { input->BeginFrame(); };
        SetCoins(1000);
    }
    // The hook calls into input, which is destroyed before the world of the base fixture, so it is
    // cleared while both still exist.
    void TearDown() override { world->inputPhase = nullptr; }

    StartShootButtonController& PlayButton() {
        return *Hub().startPlayButton->GetComponent<StartShootButtonController>();
    }
    // Recognises the button by its bound operation. If none is pressable, the failure is recorded
    // and the caller goes on with a default point.
    glm::vec2 PlayButtonPixel() {
        for (const auto& [button, centre] : EventSystem::PressableButtons(*world, input->screen()))
            if (button->boundOperation == "StartGame") return centre;
        ADD_FAILURE() << "the play button is not pressable";
        return {};
    }
    LockController& FirstLock() { return Lock(5, 0); }
    // Aims at the centre of the lock button's collider, projected to the screen. The assertions
    // leave only this helper, so the calling test still runs its own checks after a failure here.
    void TapFirstLock() {
        GameObject* button = nullptr;
        for (Transform* child : FirstLock().transform().Children())
            if (child->gameObject().tag == Tags::lock) button = &child->gameObject();
        ASSERT_NE(button, nullptr);
        const ColliderShape shape = button->GetComponent<Collider>()->WorldShape();
        const auto pixel = input->WorldToScreenPoint(shape.box().center);
        ASSERT_TRUE(pixel);
        input->InjectPointer(true, *pixel);
        input->InjectPointer(false, *pixel);
        Step(2);
    }

    std::unique_ptr<Input> input;
};

TEST_F(ShootButton, IsHeldFromThePressOnItToTheRelease) {
    EXPECT_FALSE(PlayButton().isSelected);
    input->InjectPointer(true, PlayButtonPixel());
    Step();
    EXPECT_TRUE(PlayButton().isSelected);
    Step(30);
    EXPECT_TRUE(PlayButton().isSelected) << "held for half a second";
    input->InjectPointer(false, PlayButtonPixel());
    Step();
    EXPECT_FALSE(PlayButton().isSelected);
}

struct HeldCase {
    const char* name;
    bool held;
    bool bought;
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class LockTapWhileHeld : public ShootButton, public testing::WithParamInterface<HeldCase> {};

// One finger cannot hold the button and tap a lock: the button is held here as a second finger
// on it would hold it.
TEST_P(LockTapWhileHeld, IsIgnored) {
    const HeldCase& c = GetParam();
    PlayButton().isSelected = c.held;
    const int coins = Coins();

    TapFirstLock();

    EXPECT_EQ(FirstLock().gameObject().activeSelf(), !c.bought);
    // A lower balance is the sign of a sale: NotHeld expects true, Held expects false.
    EXPECT_EQ(Coins() < coins, c.bought);
}

INSTANTIATE_TEST_SUITE_P(PlayButton, LockTapWhileHeld,
                         testing::Values(HeldCase{"Held", true, false},
                                         HeldCase{"NotHeld", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
