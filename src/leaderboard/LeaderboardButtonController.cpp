/*
 * Turns one leaderboard line into the opener of its replay: the first enabling parses the line's
 * texts into fields, and a press hands those fields to the hub and records the order on the board.
 */
#include "leaderboard/LeaderboardButtonController.h"

#include <cassert>

#include "leaderboard/LeaderboardTexts.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "progress/ButtonHandler.h"
#include "state/Tags.h"

static std::string TextOf(const GameObject& object) {
    // An object without a Text reads as empty, which parses to a rank or height of 0.
    const Text* text = object.GetComponent<Text>();
    return text ? text->text : std::string();
}

void LeaderboardButtonController::Awake() {
    assert(rankObject && meterObject && nameObject && "the scene wires the line's texts");
}

void LeaderboardButtonController::OnEnable() {
    if (read) return;
    read = true;
    name = TextOf(*nameObject);
    rank = LeaderboardTexts::ParseRank(TextOf(*rankObject));
    meter = LeaderboardTexts::ParseHeight(TextOf(*meterObject));
    if (GameObject* board = world().FindWithTag(Tags::gameController))
        gameController = board->GetComponent<GameController>();
}

void LeaderboardButtonController::Clicked(int order) {
    if (ButtonHandler::instance)
        ButtonHandler::instance->OpenLeaderboardGameplay(order, name, rank, meter);
    if (gameController) gameController->currentLeaderboardSelection = order;
}
