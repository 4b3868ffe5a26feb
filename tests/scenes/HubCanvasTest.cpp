#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "progress/ButtonHandler.h"
#include "support/BoardSceneFixture.h"

namespace {

class HubCanvasContent : public BoardSceneFixture {};

// OpenSettings and OpenLeaderboard hide the panel the pressed button sits that many levels below:
// a button moved deeper or shallower would hide a part of a panel, or the whole canvas.
TEST_F(HubCanvasContent, EverySettingsAndLeaderboardButtonSitsItsDepthBelowAPanelOfTheHub) {
    struct PanelButtons {
        const char* operation;
        int count;
    };
    // Settings on the start panel and on the pause card; the leaderboard from the start panel's
    // rank badge and from its button at the left edge.
    const PanelButtons hiding[] = {{"OpenSettings", 2}, {"OpenLeaderboard", 2}};
    LoadBoard();
    const Transform& hub = ButtonHandler::instance->transform();
    for (const PanelButtons& kind : hiding) {
        int found = 0;
        for (const Button* button : hub.gameObject().GetComponentsInChildren<Button>(true)) {
            EXPECT_FALSE(button->boundOperation.empty()) << button->gameObject().Path();
            if (button->boundOperation != kind.operation) continue;
            ++found;
            const Transform* panel = &button->transform();
            for (int level = 0; level < ButtonHandler::settingsButtonDepth; ++level)
                panel = panel->parent();
            EXPECT_EQ(panel->parent(), &hub) << button->gameObject().Path();
        }
        EXPECT_EQ(found, kind.count) << kind.operation;
    }
}

}  // namespace
