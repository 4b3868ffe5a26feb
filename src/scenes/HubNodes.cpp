/*
 * Assembles UiNode descriptions and returns them by value, so a screen is put together as plain
 * data from the innermost nodes outwards. Names, labels and child lists are taken by value and
 * moved into the new node. CardButton goes through LabelledButton, and its result can be passed to
 * ModalCard as content.
 */
#include "scenes/HubNodes.h"

#include <utility>

using Values = HubSceneValues;
using Anchor = UiAnchors;

namespace HubNodes {

UiNode Panel(std::string name, std::vector<UiNode> children) {
    return {.name = std::move(name),
            .anchor = Anchor::stretch,
            .shown = false,
            .children = std::move(children)};
}

// Only the top node's flag changes; the children keep their own.
UiNode Hidden(UiNode node) {
    node.shown = false;
    return node;
}

UiNode ModalCard(std::string name, std::string title, std::vector<UiNode> content, glm::vec2 size) {
    // The title's width is fixed at 800, which leaves 50 on each side of the default 900 wide
    // card; a card narrower than 800 would be narrower than its title.
    std::vector<UiNode> card{{.name = "Title",
                              .anchor = Anchor::top,
                              .position = {0.f, -110.f},
                              .size = {800.f, 120.f},
                              .text = std::move(title),
                              .fontSize = Values::counterFont}};
    // Content follows the title, so content node i becomes child i + 1 of the card.
    for (UiNode& node : content) card.push_back(std::move(node));
    return {.name = std::move(name),
            .anchor = Anchor::stretch,
            .sprite = "",
            .color = Values::dimColor,
            .catchesPointer = true,
            .shown = false,
            .children = {{.name = "Card",
                          .size = size,
                          .sprite = "RoundedPanel",
                          .color = Values::panelColor,
                          .children = std::move(card)}}};
}

UiNode LabelledButton(std::string name, UiAnchor anchor, glm::vec2 position, glm::vec2 size,
                      const Color& color, std::string label, Operation operation, float fontSize) {
    // The operation is bound to the button's node, not to its label child.
    return {.name = std::move(name),
            .anchor = anchor,
            .position = position,
            .size = size,
            .sprite = "Button",
            .color = color,
            .binding = operation,
            .children = {{.name = "Label",
                          .anchor = Anchor::stretch,
                          .text = std::move(label),
                          .fontSize = fontSize}}};
}

UiNode CardButton(std::string name, float y, const Color& color, std::string label,
                  Operation operation) {
    return LabelledButton(std::move(name), Anchor::centre, {0.f, y}, Values::cardButtonSize, color,
                          std::move(label), operation);
}

}  // namespace HubNodes
