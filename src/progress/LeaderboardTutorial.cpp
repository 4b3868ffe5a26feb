/*
 * Carries the tutorial from a matching counter to the first opponent's replay. StartIfDue only
 * raises a flag, ShowIfDue spends it and opens step one, and each button handler closes its step
 * and brings up the next leaderboard screen. The stored mark that the tutorial was shown is read
 * here but not written.
 */
#include "progress/LeaderboardTutorial.h"

#include "leaderboard/LeaderboardScreens.h"
#include "platform/World.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "play/GameController.h"
#include "progress/ButtonHandler.h"
#include "progress/TutorialController.h"
#include "services/RemoteVariables.h"
#include "state/Events.h"
#include "state/PrefKeys.h"

// Read in either board mode: the counter the hub passes is the mode's.
void LeaderboardTutorial::StartIfDue(int count) {
    // The count has to equal the remote level, not merely reach it: with a level of 5, a count
    // going from 4 to 6 does not raise the flag.
    if (count == RemoteVariables::leaderboard_tutorial_level &&
        RemoteVariables::show_leaderboard_tutorial && !AlreadyShown())
        due = true;
}

void LeaderboardTutorial::ShowIfDue() {
    if (!due) return;
    // Cleared before the checks below, so a call that finds no controller still uses the flag up.
    due = false;
    TutorialController* controller = Controller();
    if (!controller || AlreadyShown()) return;
    // Finding a controller already proves that the panel is not null.
    hub.tutorialPanel->SetActive(true);
    controller->OpenTutorialOne();
}

void LeaderboardTutorial::FirstPartCompleted() {
    if (TutorialController* controller = Controller()) controller->CloseTutorialOne();
    hub.lastPanel = hub.startPanel;
    if (hub.startPanel) hub.startPanel->SetActive(false);
    if (hub.leaderboardPanel) hub.leaderboardPanel->SetActive(true);
    LeaderboardScreens(hub).ShowReplayBoard(replaySelection);
    if (AnalyticsLog* analytics = hub.world().services.analytics)
        analytics->Event(Events::leaderboardOpened,
                         hub.world().services.prefs->GetInt(PrefKeys::level));
}

// The replay opens as a tap on the first opponent's line opens it.
void LeaderboardTutorial::SecondPartCompleted() {
    if (TutorialController* controller = Controller()) controller->CloseTutorialTwo();
    LeaderboardScreens(hub).ShowReplay(replaySelection, replayName, replayRank, replayMeter);
    if (hub.gameController) hub.gameController->currentLeaderboardSelection = replaySelection;
}

bool LeaderboardTutorial::AlreadyShown() const {
    return hub.world().services.prefs->GetBool(PrefKeys::isLeaderboardTutorialShown);
}

TutorialController* LeaderboardTutorial::Controller() const {
    return hub.tutorialPanel ? hub.tutorialPanel->GetComponent<TutorialController>() : nullptr;
}
