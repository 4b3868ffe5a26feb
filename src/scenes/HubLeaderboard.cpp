/*
 * Describes the leaderboard's pieces on the hub and wires them: the rank badge and height ruler of
 * the start panel, the card with its lines, and the panel over a replay. The node functions only
 * describe; after the canvas has built the tree, WireLeaderboard finds the parts by name and adds
 * the controllers. An opponent's position in the standings ties the halves together, since it
 * gives the line's name, the argument of its click and its slot in the view. The ruler is laid out
 * once and used in two panels, each with its own meter controller.
 */
#include "scenes/HubLeaderboard.h"

#include <string>
#include <utility>
#include <vector>

#include "leaderboard/LeaderboardButtonController.h"
#include "leaderboard/LeaderboardController.h"
#include "leaderboard/LeaderboardGameplayController.h"
#include "leaderboard/LeaderboardPanelController.h"
#include "leaderboard/MeterController.h"
#include "leaderboard/MeterControllerLeaderboard.h"
#include "platform/core/GameObject.h"
#include "platform/render/UiSprites.h"
#include "platform/ui/Text.h"
#include "progress/ButtonHandler.h"
#include "scenes/GameSprites.h"
#include "scenes/HubNodes.h"
#include "scenes/HubSceneValues.h"
#include "scenes/LeaderboardSceneValues.h"
#include "scenes/UiTree.h"

using Values = HubSceneValues;
using Anchor = UiAnchors;
using namespace HubNodes;

using LeaderboardValues = LeaderboardSceneValues;

namespace {

// Both arrows stand in one place at the badge's right end; a change shows one of them.
UiNode BadgeArrow(std::string name, const char* sprite, const Color& color) {
    // Hidden from the start, so the badge shows no change until its controller turns an arrow on.
    // WireLeaderboard passes the two as increaseIcon and decreaseIcon.
    return {.name = std::move(name),
            .anchor = Anchor::right,
            .position = {-36.f, 0.f},
            .size = {44.f, 44.f},
            .sprite = sprite,
            .color = color,
            .shown = false};
}

// A line of the leaderboard view: rank, name and height, in the order the view reads them.
// The opponents' lines are the buttons that open their replays, with a play sign to say so.
UiNode LeaderboardLine(std::string name, const Color& color, Operation operation = {}) {
    using Line = LeaderboardController;
    // One size for all three texts, 6 above the ordinary label font, so rank, name and height
    // match along the line.
    const float font = Values::labelFont + 6.f;
    UiNode line{.name = std::move(name),
                .size = LeaderboardValues::lineSize,
                .sprite = UiSprites::pill,
                .color = color,
                .binding = operation,
                .children = {{.name = "Rank",
                              .index = Line::RankText,
                              .anchor = Anchor::left,
                              .position = {100.f, 0.f},
                              .size = {160.f, 80.f},
                              .text = "#100",
                              .fontSize = font},
                             {.name = "Name",
                              .index = Line::NameText,
                              .position = {-50.f, 0.f},
                              .size = {360.f, 80.f},
                              .text = "",
                              .fontSize = font},
                             {.name = "Height",
                              .index = Line::HeightText,
                              .anchor = Anchor::right,
                              .position = {-175.f, 0.f},
                              .size = {170.f, 80.f},
                              .text = "0m",
                              .fontSize = font}}};
    // The player's own line is made with the default, empty operation, so it gets no play sign.
    // The sign is appended last so that the rank, name and height keep the child indices the
    // controller expects.
    if (operation.run)
        line.children.push_back({.name = "Watch",
                                 .anchor = Anchor::right,
                                 .position = {-55.f, 0.f},
                                 .size = {50.f, 50.f},
                                 .sprite = UiSprites::play});
    return line;
}

// Works for a meter class that has these four fields, on an object built from HeightMeterNode. The
// four names have to match the ones given there. The meter is returned so that the caller can keep
// it, as the replay panel does.
template <class Meter>
Meter& WireMeter(GameObject& meterObject) {
    auto& meter = meterObject.AddComponent<Meter>();
    meter.meterBody = &UiTree::At(meterObject, "Body");
    meter.meterTop = &UiTree::At(meterObject, "Marker");
    meter.topText = UiTree::At(meterObject, "TopLabel").GetComponent<Text>();
    meter.bottomText = UiTree::At(meterObject, "BottomLabel").GetComponent<Text>();
    return meter;
}

}  // namespace

namespace HubScreens {

// The badge under the coin pill: a trophy, the rank, and the arrow that flashes with a change. It
// opens the leaderboard, two levels below the panel it hides.
UiNode RankBadge() {
    using Badge = LeaderboardPanelController;
    // The horizontal position is derived from the badge's own width, half of it plus 30, so a
    // wider badge moves its centre along and keeps its margin at the left. The rank's index comes
    // from the badge controller, which has to find that child; the "#100" is the text it is built
    // with.
    return {
        .name = "RankBadge",
        .anchor = Anchor::left,
        .position = {LeaderboardValues::badgeSize.x / 2 + 30.f, LeaderboardValues::badgeY},
        .size = LeaderboardValues::badgeSize,
        .sprite = UiSprites::pill,
        .color = Values::pillColor,
        .binding = OPERATION(ButtonHandler::OpenLeaderboard),
        .children = {{.name = "Trophy",
                      .anchor = Anchor::left,
                      .position = {48.f, 0.f},
                      .size = {56.f, 56.f},
                      .sprite = GameSprites::trophy,
                      .color = Values::coinColor},
                     {.name = "Rank",
                      .index = Badge::RankText,
                      .position = {5.f, 0.f},
                      .size = {130.f, 70.f},
                      .text = "#100",
                      .fontSize = Values::labelFont + 6.f},
                     BadgeArrow("UpArrow", UiSprites::arrowUp, LeaderboardValues::upColor),
                     BadgeArrow("DownArrow", UiSprites::arrowDown, LeaderboardValues::downColor)}};
}

// The leaderboard button at the left edge, two levels below the panel it hides.
UiNode LeaderboardSideButton() {
    // The outer node has no sprite and no operation: it gives the place and size, and the button
    // inside stretches to fill it. To move or resize the button, change the outer node's values.
    return {.name = "LeftEdge",
            .anchor = Anchor::left,
            .position = LeaderboardValues::sideButtonPlace,
            .size = LeaderboardValues::sideButtonSize,
            .children = {{.name = "LeaderboardButton",
                          .anchor = Anchor::stretch,
                          .sprite = UiSprites::button,
                          .color = Values::secondaryColor,
                          .binding = OPERATION(ButtonHandler::OpenLeaderboard),
                          .children = {{.name = "Icon",
                                        .size = {84.f, 84.f},
                                        .sprite = GameSprites::trophy,
                                        .color = Values::coinColor}}}}};
}

// The height ruler, hanging from the top left of its panel. Everything on it is placed from the
// ruler's top left corner, where the marker stands at 0 m.
UiNode HeightMeterNode() {
    using LV = LeaderboardValues;
    // The first two pairs pin a piece to its parent's top left corner, where y is 1 at the top.
    // The third pair is the point of the piece itself that is placed there. The body therefore
    // hangs from its own corner, labels and marker are centred on their position, and a tick
    // starts at its left end, centred on its depth.
    const UiAnchor topLeft{{0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}};
    const UiAnchor fromTopLeft{{0.f, 1.f}, {0.f, 1.f}, {0.5f, 0.5f}};
    const UiAnchor tickAnchor{{0.f, 1.f}, {0.f, 1.f}, {0.f, 0.5f}};
    std::vector<UiNode> parts{{.name = "Body",
                               .anchor = topLeft,
                               .position = {16.f, 0.f},
                               .size = {LV::meterWidth, LV::meterLength},
                               .sprite = "",
                               .color = LV::meterColor}};
    // Both ends are included, so there is one tick more than meterTicks: tick 0 at the top and the
    // last one at -meterLength. With 20 ticks, tick 5 would lie a quarter of the way down. Ticks
    // whose number divides by 5 are 16 wide, the others 9.
    for (int tick = 0; tick <= LV::meterTicks; ++tick)
        parts.push_back({.name = "Tick " + std::to_string(tick),
                         .anchor = tickAnchor,
                         .position = {0.f, -LV::meterLength * tick / LV::meterTicks},
                         .size = {tick % 5 == 0 ? 16.f : 9.f, 4.f},
                         .sprite = "",
                         .color = LV::meterColor});
    // Added after the body and the ticks so that it is drawn over them. Its label has an index
    // from HeightMeter, while the marker itself is found by name as meterTop.
    parts.push_back({.name = "Marker",
                     .anchor = fromTopLeft,
                     .size = LV::markerSize,
                     .sprite = UiSprites::pill,
                     .color = LV::markerColor,
                     .children = {{.name = "Height",
                                   .index = HeightMeter::MarkerLabel,
                                   .anchor = Anchor::stretch,
                                   .text = "0m",
                                   .fontSize = Values::smallFont}}});
    parts.push_back({.name = "TopLabel",
                     .anchor = fromTopLeft,
                     .position = {190.f, 0.f},
                     .size = {150.f, 50.f},
                     .text = "0M",
                     .fontSize = Values::smallFont});
    // Centred on the ruler's lower end, as the top label is on its upper end. WireMeter gives both
    // texts to the meter, so these words are what they show until it changes them.
    parts.push_back({.name = "BottomLabel",
                     .anchor = fromTopLeft,
                     .position = {190.f, -LV::meterLength},
                     .size = {150.f, 50.f},
                     .text = "100M",
                     .fontSize = Values::smallFont});
    // The ruler runs downward, as the pyramid grows down: said on it, half way.
    parts.push_back({.name = "Caption",
                     .anchor = fromTopLeft,
                     .position = {190.f, -LV::meterLength * 0.5f + 25.f},
                     .size = {150.f, 40.f},
                     .text = "DEPTH",
                     .fontSize = Values::smallFont - 4.f});
    // Caption and arrow are both 40 high and centred 25 above and 25 below the middle. Each
    // therefore covers 5 to 45 from the middle on its side, which leaves a gap of 10 between them.
    parts.push_back({.name = "CaptionArrow",
                     .anchor = fromTopLeft,
                     .position = {190.f, -LV::meterLength * 0.5f - 25.f},
                     .size = {40.f, 40.f},
                     .sprite = UiSprites::arrowDown,
                     .color = LV::meterColor});
    // The start panel and the replay panel both contain a node of this name, so a lookup has to
    // begin at the right panel and not at root.
    return {.name = Names::meter,
            .anchor = topLeft,
            .position = LV::meterTop,
            .size = {260.f, LV::meterLength},
            .children = std::move(parts)};
}

// The lines' slots are the people area's children; the view places the lines in them.
UiNode LeaderboardPanel() {
    // The player's line comes first and has no operation, so tapping it opens nothing. Opponents
    // are named from 1 but their clicks carry the order from 0: "Opponent 1" calls Clicked with 0.
    std::vector<UiNode> lines{LeaderboardLine("Player", LeaderboardValues::playerLineColor)};
    for (int order = 0; order < Standings::entryCount; ++order)
        lines.push_back(LeaderboardLine(
            "Opponent " + std::to_string(order + 1), LeaderboardValues::opponentLineColor,
            OPERATION_WITH(LeaderboardButtonController::Clicked, order)));
    return ModalCard(
        Names::leaderboardPanel, "LEADERBOARD",
        {{.name = "Hint",
          .position = {0.f, LeaderboardValues::hintY},
          .size = {800.f, 50.f},
          .text = "TAP A PLAYER TO WATCH THEIR PYRAMID",
          .fontSize = Values::smallFont},
         {.name = "People",
          .position = {0.f, LeaderboardValues::peopleY},
          .children = std::move(lines)},
         CardButton("CloseButton", LeaderboardValues::closeButtonY, Values::primaryColor, "CLOSE",
                    OPERATION(ButtonHandler::CloseLeaderboardPanel))},
        LeaderboardValues::cardSize);
}

// Over a replay: who is playing, their height, and the way back to the leaderboard.
UiNode LeaderboardGameplayPanel() {
    // Uses the same top bar helper and the same ruler as the start panel, so node names repeat
    // between the two. The name and height of whoever is playing go into the label inside "Info",
    // which starts without words.
    return Panel(Names::leaderboardGameplayPanel,
                 {TopBar({CornerButton("CloseButton", UiSprites::close,
                                       OPERATION(ButtonHandler::CloseLeaderboardGameplay))}),
                  {.name = "Info",
                   .anchor = Anchor::top,
                   .position = {0.f, LeaderboardValues::infoY},
                   .size = LeaderboardValues::infoSize,
                   .sprite = UiSprites::pill,
                   .color = Values::pillColor,
                   .children = {{.name = Names::label,
                                 .anchor = Anchor::stretch,
                                 .text = "",
                                 .fontSize = Values::buttonFont}}},
                  {.name = "Caption",
                   .anchor = Anchor::top,
                   .position = {0.f, LeaderboardValues::captionY},
                   .size = {400.f, 50.f},
                   .text = "REPLAY",
                   .fontSize = Values::smallFont},
                  HeightMeterNode()});
}

// The rank badge and the meter of the start panel, the leaderboard view with its lines, and the
// replay panel with its meter.
void WireLeaderboard(GameObject& root, ButtonHandler& hub) {
    // Relies on the start panel having placed the badge inside its top bar and the ruler directly
    // under the panel. A change to either place breaks these paths.
    GameObject& startPanel = UiTree::At(root, Names::startPanel);
    GameObject& badge = UiTree::At(startPanel, {Names::topBar, "RankBadge"});
    auto& badgeController = badge.AddComponent<LeaderboardPanelController>();
    badgeController.increaseIcon = &UiTree::At(badge, "UpArrow");
    badgeController.decreaseIcon = &UiTree::At(badge, "DownArrow");
    // The returned meter is not kept: the start panel's meter has no other object here that needs
    // to hold it.
    WireMeter<MeterController>(UiTree::At(startPanel, Names::meter));

    hub.leaderboardPanel = &UiTree::At(root, Names::leaderboardPanel);
    auto& view = hub.leaderboardPanel->AddComponent<LeaderboardController>();
    // The view gets transforms for the area and the player's line, because it moves the lines
    // about. The opponents' lines are given below as whole objects.
    view.peopleArea = &UiTree::At(*hub.leaderboardPanel, {Names::card, "People"}).transform();
    view.playerArea =
        &UiTree::At(*hub.leaderboardPanel, {Names::card, "People/Player"}).transform();
    // Has to run over the same range and build the same names as the loop in LeaderboardPanel. The
    // order is also the index into opponentAreas, which must have room for entryCount lines, so
    // order 0 is "Opponent 1" in the tree, in the array and in the click.
    for (int order = 0; order < Standings::entryCount; ++order) {
        GameObject& line =
            UiTree::At(*hub.leaderboardPanel,
                       {Names::card, "People", "Opponent " + std::to_string(order + 1)});
        view.opponentAreas[order] = &line;
        auto& button = line.AddComponent<LeaderboardButtonController>();
        // Each opponent's button gets the three texts of its own line, searched from that line
        // because the names are the same on all of them. The "Height" child is the one passed as
        // meterObject.
        button.rankObject = &UiTree::At(line, "Rank");
        button.nameObject = &UiTree::At(line, "Name");
        button.meterObject = &UiTree::At(line, "Height");
    }

    // The replay panel is wired like the others but from its own root, which keeps its ruler apart
    // from the start panel's.
    hub.leaderboardGameplayPanel = &UiTree::At(root, Names::leaderboardGameplayPanel);
    auto& replay = hub.leaderboardGameplayPanel->AddComponent<LeaderboardGameplayController>();
    replay.infoPanel =
        UiTree::At(*hub.leaderboardGameplayPanel, {"Info", Names::label}).GetComponent<Text>();
    // The replay controller needs the ruler's object and not the meter component, hence the step
    // from the returned meter to its gameObject.
    replay.meterPanel = &WireMeter<MeterControllerLeaderboard>(
                             UiTree::At(*hub.leaderboardGameplayPanel, Names::meter))
                             .gameObject();
}

}  // namespace HubScreens
