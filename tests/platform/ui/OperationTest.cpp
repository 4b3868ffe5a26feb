#include "platform/ui/Operation.h"

#include <gtest/gtest.h>

#include "platform/World.h"

namespace {

class Counter : public Component {
public:
    int presses = 0;
    void Press() { ++presses; }
};

// A panel and, inside it, a card that has a counter of its own, with a button on each.
class OperationTest : public testing::Test {
protected:
    OperationTest() {
        GameObject& panelObject = world.CreateObject("Panel");
        panel = &panelObject.AddComponent<Counter>();
        GameObject& bar = world.CreateObject("Bar", &panelObject.transform());
        onBar = &world.CreateObject("BarButton", &bar.transform()).AddComponent<Button>();
        GameObject& cardObject = world.CreateObject("Card", &panelObject.transform());
        card = &cardObject.AddComponent<Counter>();
        onCard = &world.CreateObject("CardButton", &cardObject.transform()).AddComponent<Button>();
    }

    World world;
    Counter* panel = nullptr;
    Counter* card = nullptr;
    Button* onBar = nullptr;
    Button* onCard = nullptr;
};

constexpr Operation press = OPERATION(Counter::Press);

TEST_F(OperationTest, IsNamedAfterItsMember) {
    EXPECT_EQ(press.name, "Press");
    press.BindTo(*onBar);
    EXPECT_EQ(onBar->boundOperation, "Press");
}

// The click runs the member on the nearest owner above the button, not on any other.
TEST_F(OperationTest, RunsOnTheNearestOwnerAboveTheButton) {
    press.BindTo(*onBar);
    press.BindTo(*onCard);

    onBar->onClick();
    EXPECT_EQ(panel->presses, 1);
    EXPECT_EQ(card->presses, 0);

    onCard->onClick();
    EXPECT_EQ(panel->presses, 1);
    EXPECT_EQ(card->presses, 1);
}

}  // namespace
