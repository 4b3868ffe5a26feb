#include "app/driver/LeaderboardDriver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/driver/TestDriver.h"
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

std::string TextOf(const Transform& line, int child) {
    const Transform* label = line.GetChild(child);
    const Text* text = label ? label->gameObject().GetComponent<Text>() : nullptr;
    return text ? text->text : "";
}

const Text* TextAt(const Transform& line, int child) {
    const Transform* label = line.GetChild(child);
    return label ? label->gameObject().GetComponent<Text>() : nullptr;
}

// "#RRGGBB", as the colour stands this frame: a flash in progress shows between white and its
// colour.
std::string Hex(const Color& color) {
    const auto channel = [](float value) {
        return static_cast<int>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
    };
    return fmt::format("#{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

// Top to bottom, the slot being the line's place among the six; none before the view's first
// layout.
TestDriver::Reply Lines(const LeaderboardController& view) {
    using Line = LeaderboardController;
    std::vector<const Transform*> lines{view.playerArea};
    for (const GameObject* opponent : view.opponentAreas) lines.push_back(&opponent->transform());
    const auto height = [](const Transform* line) {
        return line->gameObject().GetComponent<RectTransform>()->anchoredPosition.y;
    };
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const Transform* a, const Transform* b) { return height(a) > height(b); });
    TestDriver::Reply reply = TestDriver::Reply::array();
    for (std::size_t slot = 0; slot < lines.size(); ++slot) {
        const Transform& line = *lines[slot];
        const Text* name = TextAt(line, Line::NameText);
        reply.push_back({{"slot", slot},
                         {"rank", TextOf(line, Line::RankText)},
                         {"name", name ? name->text : ""},
                         {"height", TextOf(line, Line::HeightText)},
                         {"you", &line == view.playerArea},
                         {"nameColor", name ? Hex(name->color) : ""}});
    }
    return reply;
}

TestDriver::Reply Badge() {
    const LeaderboardPanelController* badge = LeaderboardPanelController::instance;
    if (!badge) return nullptr;
    return {{"text", TextOf(badge->transform(), LeaderboardPanelController::RankText)},
            {"up", badge->increaseIcon->activeSelf()},
            {"down", badge->decreaseIcon->activeSelf()}};
}

TestDriver::Reply Meter(const HeightMeter* meter) {
    if (!meter) return nullptr;
    return {{"shown", meter->gameObject().activeInHierarchy()},
            {"top", meter->topText->text},
            {"bottom", meter->bottomText->text},
            {"markerY", meter->meterTop->GetComponent<RectTransform>()->anchoredPosition.y},
            {"label", TextOf(meter->meterTop->transform(), HeightMeter::MarkerLabel)}};
}

// The replay board on show, by its order; balls that are going at the end of this frame are
// gone already.
TestDriver::Reply Replay(const ButtonHandler& hub) {
    TestDriver::Reply selection = nullptr;
    const GameObject* replays =
        hub.gameController ? hub.gameController->leaderboardPyramids : nullptr;
    if (replays)
        for (const Transform* replay : replays->transform().Children())
            if (replay->gameObject().activeSelf()) selection = replay->GetSiblingIndex();
    int balls = 0;
    for (const GameObject* ball :
         hub.world().FindGameObjectsWithTag(LeaderboardLauncherFPS::ballTag))
        if (!ball->IsBeingDestroyed()) ++balls;
    const auto* panel =
        hub.leaderboardGameplayPanel
            ? hub.leaderboardGameplayPanel->GetComponent<LeaderboardGameplayController>()
            : nullptr;
    const VirtualCamera* camera = VirtualCamera::Highest(hub.world());
    return {{"selection", selection},
            {"info", panel ? panel->infoPanel->text : ""},
            {"balls", balls},
            {"camera", camera ? camera->gameObject().name : ""}};
}

void AddLeaderboardState(TestDriver::Reply& state) {
    const ButtonHandler* hub = ButtonHandler::instance;
    if (!hub) return;
    const LeaderboardController* view = LeaderboardController::instance;
    const auto* panel =
        hub->leaderboardGameplayPanel
            ? hub->leaderboardGameplayPanel->GetComponent<LeaderboardGameplayController>()
            : nullptr;
    const MeterController* boardMeter =
        hub->startPanel ? hub->startPanel->GetComponentInChildren<MeterController>(true) : nullptr;
    state["leaderboard"] = {
        {"lines", view && view->playerRank != 0 ? Lines(*view) : TestDriver::Reply::array()},
        {"badge", Badge()},
        {"replay", Replay(*hub)},
        {"meter",
         {{"board", Meter(boardMeter)},
          {"replay", Meter(panel ? panel->meterPanel->GetComponent<MeterControllerLeaderboard>()
                                 : nullptr)}}}};
}

}  // namespace

void AddLeaderboardToDriver(TestDriver& driver) { driver.AddStateField(AddLeaderboardState); }
