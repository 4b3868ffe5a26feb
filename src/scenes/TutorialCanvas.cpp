#include "scenes/TutorialCanvas.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/UiSprites.h"
#include "progress/ButtonHandler.h"
#include "progress/SafeAreaFitter.h"
#include "progress/TutorialController.h"
#include "scenes/GameSprites.h"
#include "scenes/HubSceneValues.h"
#include "scenes/LeaderboardSceneValues.h"
#include "scenes/TutorialSceneValues.h"
#include "scenes/UiTree.h"

using Values = TutorialSceneValues;
using Hub = HubSceneValues;
using Anchor = UiAnchors;

namespace {

// A step: a hidden, dimmed screen that catches every tap but its own button's.
UiNode Step(std::string name, int index, const Color& dim, std::vector<UiNode> children) {
    // The screen stretches over its parent and takes the taps itself, so the controls beneath stay
    // out of reach. The step's own button still works because it is a child, in front of the
    // dimming.
    return {.name = std::move(name),
            .index = index,
            .anchor = Anchor::stretch,
            .sprite = "",
            .color = dim,
            .catchesPointer = true,
            .shown = false,
            .children = std::move(children)};
}

// A card with a bold line and a smaller one under it.
UiNode Caption(UiAnchor anchor, glm::vec2 position, glm::vec2 size, std::string title,
               std::string line) {
    // The title's box spans 0 to 80 above the card's middle and the line's 15 to 75 below it, so
    // the two don't overlap; a card under 160 high would be too low for them. Both are 40 narrower
    // than the card, which leaves 20 free on either side: a card 600 wide gives them 560.
    return {.name = "Caption",
            .anchor = anchor,
            .position = position,
            .size = size,
            .sprite = UiSprites::roundedPanel,
            .color = Hub::panelColor,
            .children = {{.name = "Title",
                          .position = {0.f, 40.f},
                          .size = {size.x - 40.f, 80.f},
                          .text = std::move(title),
                          .fontSize = Hub::buttonFont},
                         {.name = "Line",
                          .position = {0.f, -45.f},
                          .size = {size.x - 40.f, 60.f},
                          .text = std::move(line),
                          .fontSize = Hub::smallFont}}};
}

// Over the start panel's leaderboard button, in the same safe area as that panel: a halo, a copy
// of the button that goes on with the tutorial, the arrow pointing at it and the caption.
UiNode StepOne() {
    // Halo, button copy, arrow and caption are all placed from this one point with the same left
    // anchor, so they move together when the real button's place is changed. Its size is shared as
    // well, which keeps the copy exactly over the original.
    const glm::vec2 button = LeaderboardSceneValues::sideButtonPlace;
    // The halo is listed before the button so that it is drawn behind it.
    return Step("StepOne", TutorialController::StepOne, Values::stepOneDim,
                {{.name = "SafeArea",
                  .anchor = Anchor::stretch,
                  .children = {{.name = "Halo",
                                .anchor = Anchor::left,
                                .position = button,
                                .size = glm::vec2(Values::haloSize),
                                .sprite = GameSprites::ring},
                               {.name = "LeaderboardButton",
                                .anchor = Anchor::left,
                                .position = button,
                                .size = LeaderboardSceneValues::sideButtonSize,
                                .sprite = UiSprites::button,
                                .color = Hub::secondaryColor,
                                .binding = OPERATION(ButtonHandler::TutorialFirstPartCompleted),
                                .children = {{.name = "Icon",
                                              .size = {84.f, 84.f},
                                              .sprite = GameSprites::trophy,
                                              .color = Hub::coinColor}}},
                               {.name = "Arrow",
                                .anchor = Anchor::left,
                                .position = button + glm::vec2(Values::arrowGap, 0.f),
                                .size = Values::arrowSize,
                                .sprite = UiSprites::arrowLeft,
                                .color = Values::hintColor},
                               Caption(Anchor::left, button + glm::vec2(Values::captionGap, 0.f),
                                       Values::captionSize, "LEADERBOARD",
                                       "SEE HOW HIGH THE OTHERS BUILD")}}});
}

// Over the leaderboard card: the top line lit up and pressable, the caption above the card.
UiNode StepTwo() {
    // Here the highlight is itself the button, with no copy of the line's contents: the real line
    // shows through from the card below. topLineY has to agree with where the leaderboard card
    // puts its first line, or the highlight would frame the wrong place.
    return Step("StepTwo", TutorialController::StepTwo, Values::stepTwoDim,
                {Caption(Anchor::centre, Values::stepTwoCaptionPlace, Values::stepTwoCaptionSize,
                         "WATCH THE BEST", "TAP THE TOP PLAYER TO SEE THEIR PYRAMID"),
                 {.name = "Arrow",
                  .position = Values::stepTwoArrowPlace,
                  .size = Values::arrowSize,
                  .sprite = UiSprites::arrowDown,
                  .color = Values::hintColor},
                 {.name = "TopLine",
                  .position = {0.f, Values::topLineY},
                  .size = Values::lineHighlightSize,
                  .sprite = UiSprites::pill,
                  .color = Values::lineHighlight,
                  .binding = OPERATION(ButtonHandler::TutorialSecondPartCompleted)}});
}

UiNode TutorialPanel() {
    // Two switches have to be on before anything is seen: the panel and one of its steps, both
    // hidden at the start. The Steps node between them stays shown and just groups the screens.
    return {.name = "TutorialPanel",
            .anchor = Anchor::stretch,
            .shown = false,
            .children = {{.name = "Steps",
                          .index = TutorialController::Steps,
                          .anchor = Anchor::stretch,
                          .children = {StepOne(), StepTwo()}}}};
}

}  // namespace

void TutorialCanvas::Build(World& world, GameObject& root, ButtonHandler& hub) {
    GameObject& panel = UiTree::Build(world, TutorialPanel(), &root);
    panel.AddComponent<TutorialController>();
    // Step one alone gets a fitter, because its parts hang from the left edge and must shift with
    // the start panel's safe area; step two is placed from the middle.
    UiTree::At(panel, "Steps/StepOne/SafeArea").AddComponent<SafeAreaFitter>();
    // The hub gets the outer panel, not the steps inside it.
    hub.tutorialPanel = &panel;
}
