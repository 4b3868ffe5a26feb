/*
 * Builds the pieces of the hub's screens as UiNode values: panels, modal cards, buttons and the
 * parts of the top bar. Each function takes its strings and child lists by value, moves them into
 * the node it returns and keeps no state, so calls can be nested in any order. Larger pieces wrap
 * smaller ones, as a card button is a labelled button with its size and anchor fixed. Names,
 * indices and child order matter as much as looks, because wiring and controllers find the built
 * parts through them.
 */
#include "scenes/HubNodes.h"

#include <algorithm>
#include <utility>

#include "platform/render/UiSprites.h"
#include "progress/LevelTitleController.h"
#include "progress/StartPanelController.h"
#include "progress/hub/TurnCoins.h"
#include "scenes/GameSprites.h"

using Values = HubSceneValues;
using Anchor = UiAnchors;

namespace {

// A card covers at least the pyramid, apex to foot: a shorter one grows to that span and rises
// over it, so that no cube stands out above or below the card.
glm::vec2 CoveringCardSize(glm::vec2 size) {
    // Only the height can grow. The span is 530 + 320 = 850, so the default 900 × 760 card becomes
    // 900 × 850, while the wheel's 1180 stays as it is.
    return {size.x, std::max(size.y, Values::cardCoverTop - Values::cardCoverBottom)};
}

// Keeps the card as near the screen's middle as covering the pyramid allows. A height of 760
// counts as 850, half is 425, both limits are 105, and the card spans -320 to 530. A height of
// 1180 gives limits of -60 and 270, so the card stays at 0.
float CardCentre(float height) {
    // The same minimum as in CoveringCardSize, since the caller passes the height before it has
    // grown. It also keeps the lower limit of the clamp from passing the upper one, which
    // std::clamp requires.
    const float half = std::max(height, Values::cardCoverTop - Values::cardCoverBottom) * 0.5f;
    return std::clamp(0.f, Values::cardCoverTop - half, Values::cardCoverBottom + half);
}

}  // namespace

namespace HubNodes {

UiNode Panel(std::string name, std::vector<UiNode> children) {
    return {.name = std::move(name),
            .anchor = Anchor::stretch,
            .shown = false,
            .children = std::move(children)};
}

// Takes the node by value, so the caller's builder stays free to make shown nodes. Only this
// node's flag changes; its children keep their own.
UiNode Hidden(UiNode node) {
    node.shown = false;
    return node;
}

UiNode ModalCard(std::string name, std::string title, std::vector<UiNode> content, glm::vec2 size) {
    // The title goes in before the content, so content node i ends up as child i + 1 of the card.
    std::vector<UiNode> card{{.name = Names::title,
                              .anchor = Anchor::top,
                              .position = {0.f, -110.f},
                              .size = {800.f, 120.f},
                              .text = std::move(title),
                              .fontSize = Values::counterFont}};
    for (UiNode& node : content) card.push_back(std::move(node));
    // Size and place both come from the requested height, each applying the minimum itself, so the
    // two must change together.
    return {.name = std::move(name),
            .anchor = Anchor::stretch,
            .sprite = "",
            .color = Values::dimColor,
            .catchesPointer = true,
            .shown = false,
            .children = {{.name = Names::card,
                          .position = {0.f, CardCentre(size.y)},
                          .size = CoveringCardSize(size),
                          .sprite = UiSprites::roundedPanel,
                          .color = Values::panelColor,
                          .children = std::move(card)}}};
}

UiNode LabelledButton(std::string name, UiAnchor anchor, glm::vec2 position, glm::vec2 size,
                      const Color& color, std::string label, Operation operation, float fontSize) {
    // The label is child 0 and stretches with the button, so a new button size needs no change to
    // the label. The colour tints the face only; the label is given none.
    return {.name = std::move(name),
            .anchor = anchor,
            .position = position,
            .size = size,
            .sprite = UiSprites::button,
            .color = color,
            .binding = operation,
            .children = {{.name = Names::label,
                          .anchor = Anchor::stretch,
                          .text = std::move(label),
                          .fontSize = fontSize}}};
}

UiNode CardButton(std::string name, float y, const Color& color, std::string label,
                  Operation operation) {
    // Passes no font size, so card buttons take LabelledButton's default.
    return LabelledButton(std::move(name), Anchor::centre, {0.f, y}, Values::cardButtonSize, color,
                          std::move(label), operation);
}

UiNode CornerButton(std::string name, const char* sprite, Operation operation) {
    // At 120 wide and centred 90 in from the right, the button leaves a margin of 30, the same as
    // the coin pill has on the left.
    return {.name = std::move(name),
            .anchor = Anchor::right,
            .position = {-90.f, 0.f},
            .size = Values::roundButtonSize,
            .sprite = sprite,
            .binding = operation};
}

UiNode TopBar(std::vector<UiNode> children) {
    // The width of 0 leaves the bar's width to the anchor; only the height is fixed here.
    return {.name = Names::topBar,
            .index = TurnCoins::TopBar,
            .anchor = Anchor::topEdge,
            .size = {0.f, Values::topBarHeight},
            .children = std::move(children)};
}

UiNode CoinCounter() {
    // Half the pill's width plus 30 puts its centre at 180, so it spans 30 to 330 and ends 10
    // short of the centred level title. Inside, the icon ends 88 from the pill's left edge and the
    // label's box starts at 90, so a wider label would run into the coin.
    return {.name = Names::coinCounter,
            .index = TurnCoins::CoinCounter,
            .anchor = Anchor::left,
            .position = {Values::coinPillSize.x / 2 + 30.f, 0.f},
            .size = Values::coinPillSize,
            .sprite = UiSprites::pill,
            .color = Values::pillColor,
            .children = {{.name = Names::label,
                          .index = StartPanelController::CoinLabel,
                          .position = {40.f, 0.f},
                          .size = {200.f, 90.f},
                          .text = "0",
                          .fontSize = Values::counterFont * 0.8f},
                         {.name = "CoinIcon",
                          .index = TurnCoins::CoinIcon,
                          .anchor = Anchor::left,
                          .position = {50.f, 0.f},
                          .size = {76.f, 76.f},
                          .sprite = GameSprites::coin}}};
}

UiNode LevelTitle() {
    return {.name = Names::levelTitle,
            .size = Values::levelTitleSize,
            .children = {{.name = Names::label,
                          .index = LevelTitleController::Label,
                          .anchor = Anchor::stretch,
                          .text = "",
                          .fontSize = Values::counterFont * 0.8f}}};
}

UiNode BonusBadgeNode(float y) {
    // The height is a parameter because the badge hangs lower in a turn than between turns. Under
    // the stretch anchor the label's size is a difference from the pill: 470 - 48 leaves 422 for
    // the text, 24 free at each end.
    return {.name = Names::bonusBadge,
            .anchor = Anchor::top,
            .position = {0.f, y},
            .size = Values::bonusBadgeSize,
            .sprite = UiSprites::pill,
            .color = Values::bonusColor,
            .children = {{.name = Names::label,
                          .anchor = Anchor::stretch,
                          .size = {-48.f, 0.f},  // clear of the pill's round ends
                          .text = "",
                          .fontSize = Values::smallFont + 2.f}}};
}

}  // namespace HubNodes
