#pragma once

#include "scenes/UiTree.h"

class ButtonHandler;
class GameObject;

// The hub's own cards over the game: pause, settings, level completed and game over. The offer and
// the wheel are the reward cards'.
namespace HubScreens {

UiNode PausePanel();
// With one more button where the session can be handed over (the page).
UiNode SettingsPanel(bool canSaveSession);
UiNode LevelCompletedPanel();
UiNode GameOverPanel();
void WireCards(GameObject& root, ButtonHandler& hub);

}  // namespace HubScreens
