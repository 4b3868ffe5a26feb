#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/Operation.h"
#include "scenes/HubSceneValues.h"
#include "scenes/UiTree.h"

// The nodes the hub's screens are made of, shared by every file that lays out a part of the hub
// canvas.
namespace HubNodes {

// The names of the hub's nodes that more than one place writes: the screens on the hub's canvas,
// which the wiring, the rewards and the layout find again by name, and the parts built here that
// the panels read back. A builder and its readers name one constant, so that a rename cannot
// leave a path that finds nothing. A path is the list of them (UiTree::At).
namespace Names {
// The screens, children of the hub's canvas.
inline constexpr const char* startPanel = "StartPanel";
inline constexpr const char* gamePlayPanel = "GamePlayPanel";
inline constexpr const char* playButton = "PlayButton";
inline constexpr const char* leaderboardGameplayPanel = "LeaderboardGameplayPanel";
inline constexpr const char* completionBanner = "CompletionBanner";
inline constexpr const char* coinFlights = "CoinFlights";
inline constexpr const char* pausePanel = "PausePanel";
inline constexpr const char* settingsPanel = "SettingsPanel";
inline constexpr const char* leaderboardPanel = "LeaderboardPanel";
inline constexpr const char* levelCompletedPanel = "LevelCompletedPanel";
inline constexpr const char* gameOverPanel = "GameOverPanel";
inline constexpr const char* notEnoughMoney = "NotEnoughMoney";
inline constexpr const char* noAdsAvailable = "NoAdsAvailable";
inline constexpr const char* popupPanel = "PopupPanel";
inline constexpr const char* spinPanel = "SpinPanel";
inline constexpr const char* spinRewardPanel = "SpinRewardPanel";
// The parts of panels and cards.
inline constexpr const char* topBar = "TopBar";
inline constexpr const char* coinCounter = "CoinCounter";
inline constexpr const char* levelTitle = "LevelTitle";
inline constexpr const char* bonusBadge = "BonusBadge";
inline constexpr const char* meter = "Meter";  // the height meter, on two panels
inline constexpr const char* card = "Card";    // a modal card's, under its backdrop
inline constexpr const char* title = "Title";  // a card's, child 0 of the card
inline constexpr const char* label = "Label";  // the text of a pill, a counter or a button
}  // namespace Names

// A full-screen panel, hidden until the hub shows it. It has no image, so the taps between its
// buttons reach the board.
UiNode Panel(std::string name, std::vector<UiNode> children);

UiNode Hidden(UiNode node);

// A card shown over the game: a hidden panel that is a dimmed backdrop over the whole screen, with
// the titled card in its middle and the content below the title. The backdrop catches the pointer,
// so nothing behind a shown card can be pressed or tapped: not the play button, not a lock or a
// gift box on the board. The card is child 0 of the panel and its title child 0 of the card.
UiNode ModalCard(std::string name, std::string title, std::vector<UiNode> content,
                 glm::vec2 size = HubSceneValues::cardSize);

// A button with its label stretched over its face.
UiNode LabelledButton(std::string name, UiAnchor anchor, glm::vec2 position, glm::vec2 size,
                      const Color& color, std::string label, Operation operation,
                      float fontSize = HubSceneValues::buttonFont);

UiNode CardButton(std::string name, float y, const Color& color, std::string label,
                  Operation operation);

// The round button at the right end of a top bar. A settings button there sits two levels below
// the panel it hides (ButtonHandler::OpenSettings).
UiNode CornerButton(std::string name, const char* sprite, Operation operation);

// The bar along the top of the start, in-turn and replay panels.
UiNode TopBar(std::vector<UiNode> children);

// The coin pill, where the turn's coins land.
UiNode CoinCounter();

// The level title in the middle of the bar, in the coin counter's type.
UiNode LevelTitle();

// The offer's bonuses while they last, under the top bar (BonusBadge); its label is child 0.
UiNode BonusBadgeNode(float y);

}  // namespace HubNodes
