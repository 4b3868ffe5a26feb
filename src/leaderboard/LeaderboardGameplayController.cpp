/*
 * Fills the panel from the watched fields each time it is enabled, so they must be set beforehand;
 * changing them while it shows has no effect until the next enabling.
 */
#include "leaderboard/LeaderboardGameplayController.h"

#include <cassert>

#include "leaderboard/LeaderboardTexts.h"
#include "leaderboard/MeterControllerLeaderboard.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/RemoteVariables.h"

void LeaderboardGameplayController::Awake() {
    assert(infoPanel && meterPanel && meterPanel->GetComponent<MeterControllerLeaderboard>() &&
           "the scene wires the info text and the replay's height meter");
}

void LeaderboardGameplayController::OnEnable() {
    infoPanel->text = LeaderboardTexts::Rank(watchedPlayerRank) + " " + watchedPlayerName;
    // With the meter switched off remotely, its panel is hidden and the height goes unused.
    if (!RemoteVariables::use_meter) {
        meterPanel->SetActive(false);
        return;
    }
    meterPanel->SetActive(true);
    meterPanel->GetComponent<MeterControllerLeaderboard>()->SetMeter(watchedPlayerMeter);
}
