/*
 * Describes the pause, settings, level-completed and game-over cards as nodes, then connects the
 * built objects to the hub. The card functions create no objects themselves: the hub's canvas
 * passes their nodes to UiTree::Build, and WireCards afterwards finds the results by name and
 * stores their addresses. The two halves share those names, so renaming a node that is looked up
 * means changing its lookup too. Presses reach the hub or the settings controller through the
 * operation bound to the button.
 */
#include "scenes/HubCards.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/UiSprites.h"
#include "platform/ui/Text.h"
#include "progress/ButtonHandler.h"
#include "progress/LevelCompletedPanelController.h"
#include "progress/PausePanelController.h"
#include "progress/SettingsPanelController.h"
#include "scenes/GameSprites.h"
#include "scenes/HubNodes.h"
#include "scenes/HubSceneValues.h"
#include "scenes/UiTree.h"

using Values = HubSceneValues;
using Anchor = UiAnchors;
using namespace HubNodes;

namespace {

// The settings toggles show their state by the sprite of their icon.
UiNode ToggleButton(std::string name, float x, Operation operation) {
    // The child has to keep the name "Icon", because WireCards looks it up by that path and hands
    // it to the settings controller together with the on and off sprites.
    return {.name = std::move(name),
            .position = {x, 40.f},
            .size = {200.f, 200.f},
            .sprite = UiSprites::button,
            .color = Values::secondaryColor,
            .binding = operation,
            .children = {{.name = "Icon", .size = {120.f, 120.f}, .sprite = ""}}};
}

}  // namespace

namespace HubScreens {

UiNode PausePanel() {
    return ModalCard(Names::pausePanel, "PAUSED",
                     {CardButton("ResumeButton", 20.f, Values::primaryColor, "RESUME",
                                 OPERATION(ButtonHandler::ResumeGame)),
                      CardButton("SettingsButton", -170.f, Values::secondaryColor, "SETTINGS",
                                 OPERATION(ButtonHandler::OpenSettings))});
}

UiNode SettingsPanel(bool canSaveSession) {
    std::vector<UiNode> content{
        ToggleButton("SoundButton", -150.f, OPERATION(SettingsPanelController::soundToggle)),
        ToggleButton("VibrationButton", 150.f, OPERATION(SettingsPanelController::vibrationToggle)),
        CardButton("BackButton", -250.f, Values::primaryColor, "BACK",
                   OPERATION(ButtonHandler::Back))};
    // The content is moved into whichever card is returned, so the extra row has to be added after
    // this early return and before the second move.
    if (!canSaveSession) return ModalCard(Names::settingsPanel, "SETTINGS", std::move(content));
    // Where the session can be handed over (the page), one more row, and the card grows for it.
    content.push_back(CardButton("SessionButton", -420.f, Values::secondaryColor, "SAVE SESSION",
                                 OPERATION(SettingsPanelController::SaveSession)));
    // The extra button stands at -420, which is 170 below BACK at -250. The card gets 360 more
    // height for it and keeps its width.
    return ModalCard(Names::settingsPanel, "SETTINGS", std::move(content),
                     Values::cardSize + glm::vec2(0.f, 360.f));
}

// Its title is set to the level just completed.
UiNode LevelCompletedPanel() {
    return ModalCard(Names::levelCompletedPanel, "Level",
                     {{.name = "Subtitle",
                       .position = {0.f, 90.f},
                       .size = {800.f, 80.f},
                       .text = "COMPLETED",
                       .fontSize = Values::buttonFont},
                      {.name = "Trophy",
                       .position = {0.f, -60.f},
                       .size = {180.f, 180.f},
                       .sprite = GameSprites::trophy,
                       .color = Values::coinColor},
                      CardButton("NextButton", -260.f, Values::primaryColor, "NEXT LEVEL",
                                 OPERATION(ButtonHandler::LoadNextLevel))});
}

UiNode GameOverPanel() {
    return ModalCard(Names::gameOverPanel, "GAME OVER",
                     {CardButton("RestartButton", -200.f, Values::primaryColor, "RETRY",
                                 OPERATION(ButtonHandler::RestartGame))});
}

// Needs the screens to be built under root first, since it finds them by name. The hub and the
// controllers keep plain pointers into that tree.
void WireCards(GameObject& root, ButtonHandler& hub) {
    hub.pausePanel = &UiTree::At(root, Names::pausePanel);
    hub.pausePanel->AddComponent<PausePanelController>();

    hub.settingsPanel = &UiTree::At(root, Names::settingsPanel);
    auto& settings = hub.settingsPanel->AddComponent<SettingsPanelController>();
    settings.soundOnImage = UiSprites::soundOn;
    settings.soundOffImage = UiSprites::soundOff;
    settings.vibrationOnImage = UiSprites::vibrationOn;
    settings.vibrationOffImage = UiSprites::vibrationOff;
    // The path goes through the card, because ModalCard puts the content inside it and not
    // directly under the panel.
    settings.soundImageObject = &UiTree::At(*hub.settingsPanel, {Names::card, "SoundButton/Icon"});
    settings.vibrationImageObject =
        &UiTree::At(*hub.settingsPanel, {Names::card, "VibrationButton/Icon"});

    hub.levelCompletedPanel = &UiTree::At(root, Names::levelCompletedPanel);
    hub.levelCompletedPanel->AddComponent<LevelCompletedPanelController>().levelText =
        UiTree::At(*hub.levelCompletedPanel, {Names::card, Names::title}).GetComponent<Text>();

    // Nothing on this card changes while it is shown, so it gets no controller here and the hub
    // just needs its address.
    hub.gameOverPanel = &UiTree::At(root, Names::gameOverPanel);
}

}  // namespace HubScreens
