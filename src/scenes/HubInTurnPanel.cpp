/*
 * Builds the panel seen during a turn and hands its parts to the controllers that update it.
 * GamePlayPanel describes the layout as one tree of nodes; once that tree is built,
 * WireGamePlayPanel looks the parts up by name and adds the panel, title, badge and slider
 * controllers. Names used on both sides must match, and the wiring has to come after the build.
 * Pause and retry presses go straight to the hub through their bound operations.
 */
#include "scenes/HubInTurnPanel.h"

#include "platform/core/GameObject.h"
#include "platform/render/UiSprites.h"
#include "platform/ui/Text.h"
#include "progress/BonusBadge.h"
#include "progress/ButtonHandler.h"
#include "progress/GamePlayPanelController.h"
#include "progress/LevelSliderController.h"
#include "progress/LevelTitleController.h"
#include "scenes/GameSprites.h"
#include "scenes/HubNodes.h"
#include "scenes/HubSceneValues.h"
#include "scenes/UiTree.h"

using Values = HubSceneValues;
using Anchor = UiAnchors;
using namespace HubNodes;

namespace HubScreens {

// The combo carries its label itself, with the coin shown beside a running combo. The level bar
// fills from the left; the level numbers sit at its two ends.
UiNode GamePlayPanel() {
    // The combo coin and the bar's fill take their index from the controllers' own constants, so
    // layout and controller agree on which child is meant. If either child is moved among its
    // siblings, the constant has to move with it. The coin and the retry button start hidden, and
    // the bar starts at a fill of 0.
    return Panel(Names::gamePlayPanel,
                 {TopBar({CoinCounter(), LevelTitle(),
                          CornerButton("PauseButton", UiSprites::pause,
                                       OPERATION(ButtonHandler::PauseGame))}),
                  {.name = "ComboText",
                   .anchor = Anchor::top,
                   .position = {0.f, Values::comboY},
                   .size = {500.f, 140.f},
                   .text = " ",
                   .fontSize = Values::counterFont * 1.6f,
                   .children = {{.name = "ComboCoin",
                                 .index = GamePlayPanelController::ComboDecoration,
                                 .anchor = Anchor::left,
                                 .position = {10.f, 0.f},
                                 .size = {80.f, 80.f},
                                 .sprite = GameSprites::coin,
                                 .shown = false}}},
                  {.name = "LevelSlider",
                   .anchor = Anchor::top,
                   .position = {0.f, Values::sliderY},
                   .size = Values::sliderSize,
                   .sprite = UiSprites::pill,
                   .color = Values::sliderBackColor,
                   .children = {{.name = "Fill",
                                 .index = LevelSliderController::Fill,
                                 .anchor = Anchor::stretch,
                                 .sprite = UiSprites::pill,
                                 .color = Values::primaryColor,
                                 .fill = 0.f},
                                {.name = "CurrentLevel",
                                 .anchor = Anchor::left,
                                 .position = {-50.f, 0.f},
                                 .size = {90.f, 60.f},
                                 .text = "",
                                 .fontSize = Values::labelFont},
                                {.name = "NextLevel",
                                 .anchor = Anchor::right,
                                 .position = {50.f, 0.f},
                                 .size = {90.f, 60.f},
                                 .text = "",
                                 .fontSize = Values::labelFont}}},
                  Hidden(LabelledButton("RetryButton", Anchor::bottom, {0.f, 300.f},
                                        Values::cardButtonSize, Values::secondaryColor, "RETRY",
                                        OPERATION(ButtonHandler::RestartGame))),
                  BonusBadgeNode(Values::inTurnBonusBadgeY)});
}

// Links both ways: the controller gets the hub, and the hub gets the panel and its controller.
void WireGamePlayPanel(GameObject& root, ButtonHandler& hub) {
    GameObject& panel = UiTree::At(root, Names::gamePlayPanel);
    auto& controller = panel.AddComponent<GamePlayPanelController>();
    controller.buttonHandler = &hub;
    // The search starts at this panel and not at root, because the start panel has a top bar of
    // the same name.
    controller.collectable = &UiTree::At(panel, {Names::topBar, Names::coinCounter});
    controller.collectableText =
        UiTree::At(*controller.collectable, Names::label).GetComponent<Text>();
    controller.comboText = &UiTree::At(panel, "ComboText");
    // The combo is held twice, as an object and as its Text, because the text sits on the object
    // itself. The coin counter's text is on a label child, so that one needs a further lookup.
    controller.comboTextLabel = controller.comboText->GetComponent<Text>();
    controller.levelSlider = &UiTree::At(panel, "LevelSlider");
    controller.levelText = &UiTree::At(panel, {Names::topBar, Names::levelTitle});
    controller.levelText->AddComponent<LevelTitleController>();
    controller.retryButton = &UiTree::At(panel, "RetryButton");
    hub.gamePlayPanel = &panel;
    hub.gamePlayPanelController = &controller;

    // The same kind of badge node can serve more than one panel; the flag is switched off for the
    // one shown during a turn.
    UiTree::At(panel, Names::bonusBadge).AddComponent<BonusBadge>().saysThisTurn = false;

    // The slider controller lives on the bar, whose child "Fill" it reaches by index. The two
    // level numbers are given to it as objects, found under the bar.
    auto& slider = controller.levelSlider->AddComponent<LevelSliderController>();
    slider.currentLevelText = &UiTree::At(*controller.levelSlider, "CurrentLevel");
    slider.nextLevelText = &UiTree::At(*controller.levelSlider, "NextLevel");
}

}  // namespace HubScreens
