#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "progress/ButtonHandler.h"
#include "support/BoardSceneFixture.h"

namespace {

class HubCanvasContent : public BoardSceneFixture {};

// OpenSettings hides the panel the pressed button sits that many levels below: a settings button
// moved deeper or shallower would hide a part of a panel, or the whole canvas.
TEST_F(HubCanvasContent, EverySettingsButtonSitsItsDepthBelowAPanelOfTheHub) {
    LoadBoard();
    const Transform& hub = ButtonHandler::instance->transform();
    int settingsButtons = 0;
    for (const Button* button : hub.gameObject().GetComponentsInChildren<Button>(true)) {
        EXPECT_FALSE(button->boundOperation.empty()) << button->gameObject().Path();
        if (button->boundOperation != "OpenSettings") continue;
        ++settingsButtons;
        const Transform* panel = &button->transform();
        for (int level = 0; level < ButtonHandler::settingsButtonDepth; ++level)
            panel = panel->parent();
        EXPECT_EQ(panel->parent(), &hub) << button->gameObject().Path();
    }
    EXPECT_EQ(settingsButtons, 2);  // on the start panel and on the pause card
}

}  // namespace
