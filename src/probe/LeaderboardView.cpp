/*
 * Reads the leaderboard off the live scene objects and hands it back as plain values that can be
 * compared. The constructor takes the current ButtonHandler once. From there each reader walks to
 * the panel it needs, or to a controller's own static instance, and copies out texts, positions
 * and flags. The helpers above the class methods turn a missing child or component into null or an
 * empty string, and the readers turn that into an empty list or nullopt. The hub pointer is never
 * refreshed, so a view has to be made again after a scene load.
 */
#include "probe/LeaderboardView.h"

#include <algorithm>

#include "leaderboard/HeightMeter.h"
#include "leaderboard/LeaderboardController.h"
#include "leaderboard/LeaderboardGameplayController.h"
#include "leaderboard/LeaderboardLauncherFPS.h"
#include "leaderboard/LeaderboardPanelController.h"
#include "leaderboard/MeterController.h"
#include "leaderboard/MeterControllerLeaderboard.h"
#include "platform/World.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "progress/ButtonHandler.h"

namespace {

// A missing child and a child without a Text both give null, so callers have one case to test.
const Text* TextAt(const Transform& parent, int child) {
    const Transform* label = parent.GetChild(child);
    return label ? label->gameObject().GetComponent<Text>() : nullptr;
}

std::string TextOf(const Transform& parent, int child) {
    const Text* text = TextAt(parent, child);
    return text ? text->text : "";
}

// The line must carry a RectTransform, as the result is used without a check.
float AnchoredHeight(const Transform& line) {
    return line.gameObject().GetComponent<RectTransform>()->anchoredPosition.y;
}

// Null means the scene has no such meter and gives nullopt; a meter that exists but is hidden
// still comes back, with shown false. The two end texts and the marker must be set on any meter
// passed in.
std::optional<LeaderboardView::Meter> MeterOf(const HeightMeter* meter) {
    if (!meter) return std::nullopt;
    return LeaderboardView::Meter{
        .shown = meter->gameObject().activeInHierarchy(),
        .top = meter->topText->text,
        .bottom = meter->bottomText->text,
        .markerY = meter->meterTop->GetComponent<RectTransform>()->anchoredPosition.y,
        .label = TextOf(meter->meterTop->transform(), HeightMeter::MarkerLabel)};
}

const LeaderboardGameplayController* ReplayPanel(const ButtonHandler* hub) {
    return hub && hub->leaderboardGameplayPanel
               ? hub->leaderboardGameplayPanel->GetComponent<LeaderboardGameplayController>()
               : nullptr;
}

}  // namespace

LeaderboardView::LeaderboardView() : hub(ButtonHandler::instance) {}

std::vector<LeaderboardView::Line> LeaderboardView::Lines() const {
    const LeaderboardController* view = LeaderboardController::instance;
    // A playerRank of 0 counts as a board not laid out yet, so its lines are not reported.
    if (!hub || !view || view->playerRank == 0) return {};
    std::vector<const Transform*> placed{view->playerArea};
    for (const GameObject* opponent : view->opponentAreas) placed.push_back(&opponent->transform());
    // Order comes from where the lines stand, not from their rank texts: y values of -50, -170 and
    // -110 come out as -50, -110, -170. The player's line went in first and the sort is stable, so
    // on equal heights it stays ahead of the opponents.
    std::stable_sort(placed.begin(), placed.end(), [](const Transform* a, const Transform* b) {
        return AnchoredHeight(*a) > AnchoredHeight(*b);
    });
    std::vector<Line> lines;
    for (const Transform* line : placed) {
        const Text* name = TextAt(*line, LeaderboardController::NameText);
        // The slot is read before the push, so the first line gets 0.
        lines.push_back({.slot = static_cast<int>(lines.size()),
                         .rank = TextOf(*line, LeaderboardController::RankText),
                         .name = name ? name->text : "",
                         .height = TextOf(*line, LeaderboardController::HeightText),
                         .you = line == view->playerArea,
                         .nameColor = name ? name->color : Color{1.f}});
    }
    return lines;
}

std::optional<LeaderboardView::Badge> LeaderboardView::badge() const {
    const LeaderboardPanelController* badge = LeaderboardPanelController::instance;
    if (!hub || !badge) return std::nullopt;
    return Badge{.text = TextOf(badge->transform(), LeaderboardPanelController::RankText),
                 .up = badge->increaseIcon->activeSelf(),
                 .down = badge->decreaseIcon->activeSelf()};
}

// Balls that are going at the end of this frame are gone already.
LeaderboardView::Replay LeaderboardView::replay() const {
    Replay replay;
    if (!hub) return replay;
    const GameObject* boards =
        hub->gameController ? hub->gameController->leaderboardPyramids : nullptr;
    // The loop does not stop at a match: were two boards active, the later one would be reported.
    // With none active, selection stays empty.
    if (boards)
        for (const Transform* board : boards->transform().Children())
            if (board->gameObject().activeSelf()) replay.selection = board->GetSiblingIndex();
    for (const GameObject* ball :
         hub->world().FindGameObjectsWithTag(LeaderboardLauncherFPS::ballTag))
        if (!ball->IsBeingDestroyed()) ++replay.balls;
    // The text is copied without asking whether the panel is active.
    if (const LeaderboardGameplayController* panel = ReplayPanel(hub))
        replay.info = panel->infoPanel->text;
    if (const VirtualCamera* camera = VirtualCamera::Highest(hub->world()))
        replay.camera = camera->gameObject().name;
    return replay;
}

std::optional<LeaderboardView::Meter> LeaderboardView::boardMeter() const {
    return MeterOf(hub && hub->startPanel
                       ? hub->startPanel->GetComponentInChildren<MeterController>(true)
                       : nullptr);
}

// When the replay panel exists, its meterPanel must be set too; only the panel itself is checked.
std::optional<LeaderboardView::Meter> LeaderboardView::replayMeter() const {
    const LeaderboardGameplayController* panel = ReplayPanel(hub);
    return MeterOf(panel ? panel->meterPanel->GetComponent<MeterControllerLeaderboard>() : nullptr);
}
