#include "platform/ui/Operation.h"

#include <gtest/gtest.h>

#include "platform/World.h"

namespace {

class Counter : public Component {
public:
    int presses = 0;
    int lastOrder = -1;
    void Press() { ++presses; }
    void PressWith(int order) { lastOrder = order; }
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

// A button that passes a number is pressed under the member's name and that number, and the tap
// hands the member the same number.
TEST_F(OperationTest, CarriesTheNumberItRunsWithInItsName) {
    constexpr Operation second = OPERATION_WITH(Counter::PressWith, 2);
    EXPECT_EQ(second.name, "PressWith");
    second.BindTo(*onCard);
    OPERATION_WITH(Counter::PressWith, 4).BindTo(*onBar);
    EXPECT_EQ(onCard->boundOperation, "PressWith:2");
    EXPECT_EQ(onBar->boundOperation, "PressWith:4");

    onCard->onClick();
    EXPECT_EQ(card->lastOrder, 2);
    onBar->onClick();
    EXPECT_EQ(panel->lastOrder, 4);
}

}  // namespace
