/*
 * Describes the side offer button, the offer popup, the bonus wheel and its result panel as node
 * trees, builds them into the hub canvas and then connects them to their controllers. The work has
 * two halves: the upper functions return plain UiNode data, and the Wire functions look the built
 * objects up by name and hand them to components and to the hub. Names and child indexes tie the
 * halves together, so a renamed or reordered node must be changed on both sides. The button
 * presses go through the operations bound in the nodes, not through the wiring.
 */
#include "scenes/RewardCards.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/UiSprites.h"
#include "platform/ui/Image.h"
#include "progress/ButtonHandler.h"
#include "progress/CardEntrance.h"
#include "progress/OfferTable.h"
#include "progress/PopupController.h"
#include "progress/SidePopupController.h"
#include "progress/SpinPanelController.h"
#include "progress/WheelZones.h"
#include "scenes/GameSounds.h"
#include "scenes/GameSprites.h"
#include "scenes/HubNodes.h"
#include "scenes/HubSceneValues.h"
#include "scenes/UiTree.h"

using Values = HubSceneValues;
using Anchor = UiAnchors;
using namespace HubNodes;

namespace {

// An action paid for with an advert: purple, its play-triangle mark before the label.
UiNode AdvertButton(std::string name, float y, std::string label, Operation operation) {
    UiNode button =
        CardButton(std::move(name), y, Values::advertColor, std::move(label), operation);
    // Counts on CardButton putting its label first among the button's children. The icon is pushed
    // behind it, so the label keeps index 0.
    button.children[0].position = {40.f, 0.f};  // the label makes room for the mark
    button.children.push_back({.name = "AdIcon",
                               .anchor = Anchor::left,
                               .position = {95.f, 6.f},
                               .size = {84.f, 68.f},
                               .sprite = GameSprites::ad});
    return button;
}

// The way out of a card that sells something: plain words, quieter than the offer.
UiNode DeclineButton(float y, Operation operation) {
    return {.name = "NoThanksButton",
            .position = {0.f, y},
            .size = Values::declineSize,
            .text = "No thanks",
            .fontSize = Values::labelFont,
            .binding = operation};
}

// Pressable only while a declined offer is stored; child i shows the icon of offer kind i.
UiNode SideOfferButton() {
    std::vector<UiNode> icons;
    // The kind's code serves both as the table row and as the child index, so the order of
    // offerTable decides which icon belongs to which kind. The icons share one place and start
    // hidden; showing a second without hiding the first would stack them.
    for (int code = 0; code < offerKindCount; ++code)
        icons.push_back({.name = offerTable[code].viewName,
                         .index = code,
                         .size = {96.f, 96.f},
                         .sprite = offerTable[code].icon,
                         .shown = false});
    return {.name = "SideOfferButton",
            .anchor = Anchor::right,
            .position = Values::sideOfferPlace,
            .size = Values::sideOfferSize,
            .sprite = UiSprites::button,
            .color = Values::advertColor,
            .binding = OPERATION(ButtonHandler::ShowLastPopupOffer),
            .children = std::move(icons)};
}

// One view per offer kind, all in the same place: the popup shows one at a time.
UiNode OfferView(const OfferKind& kind) {
    // The node takes its name from the table, and WirePopup searches for these views by name. The
    // disc is the view itself and the icon its child, so showing or hiding the view takes both
    // along.
    return {.name = kind.viewName,
            .position = {0.f, 110.f},
            .size = {220.f, 220.f},
            .sprite = UiSprites::circle,
            .color = Values::offerDiscColor,
            .shown = false,
            .children = {{.name = "Icon", .size = {150.f, 150.f}, .sprite = kind.icon}}};
}

UiNode PopupPanel() {
    std::vector<UiNode> content;
    // The views go in first, one for each row of the table, so a new offer kind gets its view here
    // without further code; it still has to be handed to the controller in WirePopup.
    for (const OfferKind& kind : offerTable) content.push_back(OfferView(kind));
    content.push_back({.name = "TextBox",
                       .position = {0.f, -50.f},
                       .size = {800.f, 90.f},
                       .text = "",
                       .fontSize = Values::counterFont});
    content.push_back(
        AdvertButton("ClaimButton", -185.f, "CLAIM", OPERATION(PopupController::ClaimPopupOffer)));
    // Declining goes to the popup's own controller, as claiming does, whereas the wheel's two
    // buttons are bound to the hub.
    content.push_back(DeclineButton(-310.f, OPERATION(PopupController::RejectPopupDeal)));
    return ModalCard(Names::popupPanel, "SPECIAL OFFER", std::move(content));
}

// What zone i pays, upright over its wedge wherever the wheel stops ("×2" over "BALLS": a gift
// box multiplies the balls its cube sends on). The spin panel keeps them in place as it turns.
UiNode ZoneLabels() {
    std::vector<UiNode> labels;
    for (int zone = 0; zone < WheelZones::zoneCount; ++zone) {
        // The result is text whose first character is cut off below and replaced by the proper
        // sign: a result like "x2" leaves "2" and is shown as "×2". substr counts bytes, so that
        // first character must be a single byte, and an empty result would throw.
        const std::string result = WheelZones::ResultOfZone(zone);
        // No position is given for the label itself, because the spin panel places it on a circle
        // with the radius set in WireWheel. The two texts inside are offset from that point, the
        // multiplier 14 above it and the word 32 below.
        labels.push_back({.name = "Zone" + std::to_string(zone),
                          .index = zone,
                          .size = {150.f, 110.f},
                          .children = {{.name = "Multiplier",
                                        .position = {0.f, 14.f},
                                        .size = {150.f, 70.f},
                                        .text = "×" + result.substr(1),
                                        .fontSize = Values::wheelLabelFont},
                                       {.name = "What",
                                        .position = {0.f, -32.f},
                                        .size = {150.f, 36.f},
                                        .text = "BALLS",
                                        .fontSize = Values::smallFont - 4.f}}});
    }
    return {.name = "ZoneLabels", .children = std::move(labels)};
}

// The wheel's child i lights zone i; the pointer above it stays still while the wheel turns.
UiNode WheelHolder() {
    // One highlight per zone, stretched over the whole wheel, so each sprite must carry its wedge
    // at the right place in the full picture. Zone 0 starts lit, the others hidden.
    std::vector<UiNode> highlights;
    for (int zone = 0; zone < WheelZones::zoneCount; ++zone)
        highlights.push_back({.name = "Zone" + std::to_string(zone),
                              .index = zone,
                              .anchor = Anchor::stretch,
                              .sprite = GameSprites::WheelZoneSprite(zone),
                              .shown = zone == 0});
    // The highlights are children of the wheel and turn with it. The labels and the pointer are
    // its siblings, so the wheel's rotation does not reach them, and they follow it in the list so
    // that they are drawn over it.
    return {.name = "SpinObjectParent",
            .position = {0.f, 40.f},
            .size = glm::vec2(Values::wheelSize),
            .children = {{.name = "Wheel",
                          .index = 0,
                          .anchor = Anchor::stretch,
                          .sprite = GameSprites::wheel,
                          .children = std::move(highlights)},
                         ZoneLabels(),
                         {.name = "Pointer",
                          .anchor = Anchor::top,
                          .position = {0.f, 20.f},
                          .size = {90.f, 90.f},
                          .sprite = UiSprites::arrowDown,
                          .color = Values::coinColor}}};
}

UiNode SpinPanel() {
    return ModalCard(
        Names::spinPanel, "BONUS WHEEL",
        {WheelHolder(),
         AdvertButton("SpinButton", -365.f, "SPIN", OPERATION(ButtonHandler::ClaimSpinRewarded)),
         DeclineButton(-505.f, OPERATION(ButtonHandler::CloseSpinPanel))},
        Values::wheelCardSize);
}

// The hub reads the result from the card's title: its child 1 is the result label.
UiNode SpinRewardPanel() {
    UiNode panel = ModalCard(Names::spinRewardPanel, "YOU WON",
                             {CardButton("ClaimButton", -300.f, Values::primaryColor, "CLAIM",
                                         OPERATION(ButtonHandler::ClaimSpinResult))},
                             Values::resultCardSize);
    // Both enum values are used here as positions in the node lists, so they must match the order
    // in which ModalCard adds its children. The assignment replaces whatever children the title
    // had. The offsets below count from the title, not from the card: moving the title moves the
    // gift, the result and the caption together.
    panel.children[ButtonHandler::ResultCard].children[ButtonHandler::ResultTitle].children = {
        {.name = "Gift",
         .index = ButtonHandler::ResultIcon,
         .position = {0.f, -190.f},
         .size = {200.f, 200.f},
         .sprite = GameSprites::gift},
        {.name = "Result",
         .index = ButtonHandler::ResultLabel,
         .position = {0.f, -355.f},
         .size = {600.f, 150.f},
         .text = "",
         .fontSize = Values::resultFont},
        {.name = "What",
         .position = {0.f, -450.f},
         .size = {700.f, 50.f},
         .text = "BALLS FROM THE GIFT CUBE",
         .fontSize = Values::smallFont}};
    return panel;
}

void WireSideOffer(GameObject& canvas) {
    auto& side = UiTree::At(canvas, {Names::startPanel, "SideOfferButton"})
                     .AddComponent<SidePopupController>();
    // The active colour repeats the one SideOfferButton is built with, so the two should be
    // changed together.
    side.activeColor = Values::advertColor;
    side.inactiveColor = Values::sideOfferIdleColor;
}

void WirePopup(GameObject& canvas, ButtonHandler& hub) {
    GameObject& panel = UiTree::At(canvas, Names::popupPanel);
    auto& popup = panel.AddComponent<PopupController>();
    // These three names must equal the viewName entries of offerTable, from which OfferView named
    // the nodes. A name changed in the table alone would no longer be found here.
    popup.ExtraBallPopUp = &UiTree::At(panel, {Names::card, "ExtraBallPopUp"});
    popup.ExtraIncomePopUp = &UiTree::At(panel, {Names::card, "ExtraIncomePopUp"});
    popup.ExtraDamagePopUp = &UiTree::At(panel, {Names::card, "ExtraDamagePopUp"});
    popup.textBox = &UiTree::At(panel, {Names::card, "TextBox"});
    popup.claimButton = &UiTree::At(panel, {Names::card, "ClaimButton"});
    popup.noThanksButton = &UiTree::At(panel, {Names::card, "NoThanksButton"});
    hub.popupPanel = &panel;
}

void WireWheel(GameObject& canvas, ButtonHandler& hub) {
    GameObject& panel = UiTree::At(canvas, Names::spinPanel);
    panel.AddComponent<AudioSource>().clip = GameSounds::wheelTick;
    auto& wheel = panel.AddComponent<SpinPanelController>();
    wheel.spinObjectParent = &UiTree::At(panel, {Names::card, "SpinObjectParent"});
    // The wheel's claim button is the node called SpinButton; the ClaimButton of the result panel
    // is a different one, bound straight to the hub.
    wheel.claimButton = &UiTree::At(panel, {Names::card, "SpinButton"});
    wheel.noThanksButton = &UiTree::At(panel, {Names::card, "NoThanksButton"});
    // The source starts with the tick as its clip, while the controller gets both sounds.
    wheel.spinSound = GameSounds::wheelTick;
    wheel.winSound = GameSounds::wheelWin;
    wheel.zoneLabels = &UiTree::At(panel, {Names::card, "SpinObjectParent/ZoneLabels"});
    // Half the wheel's size is its radius, and wheelLabelPlace is the share of it at which the
    // labels sit: a wheel 600 across with a share of 0.6 would put them 180 from the middle.
    // Resizing the wheel thus moves the labels with it.
    wheel.zoneLabelRadius = Values::wheelSize * 0.5f * Values::wheelLabelPlace;
    hub.spinPanel = &panel;
    hub.spinRewardPanel = &UiTree::At(canvas, Names::spinRewardPanel);
    // A tapped gift box opens the wheel with a short entrance, not a cut.
    auto& entrance = panel.AddComponent<CardEntrance>();
    entrance.card = &UiTree::At(panel, Names::card);
    // The backdrop is the Image on the panel itself and the card is the panel's child, so the
    // entrance can treat the two separately.
    entrance.backdrop = panel.GetComponent<Image>();
}

}  // namespace

void RewardCards::Build(World& world, GameObject& canvas, ButtonHandler& hub) {
    // The start panel must already be in the canvas, since the button is built into it and not
    // beside it.
    UiTree::Build(world, SideOfferButton(), &UiTree::At(canvas, Names::startPanel));
    // The order of the list is the drawing order: the result panel comes last and so lies over the
    // wheel it follows.
    for (const UiNode& card : {PopupPanel(), SpinPanel(), SpinRewardPanel()})
        UiTree::Build(world, card, &canvas);
    // Wiring comes after the building above, because it looks up the finished objects.
    WireSideOffer(canvas);
    WirePopup(canvas, hub);
    WireWheel(canvas, hub);
}
