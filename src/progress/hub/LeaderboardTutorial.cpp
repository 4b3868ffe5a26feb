/*
 * Runs the leaderboard tutorial from a flag held in memory: reaching the configured count sets it,
 * and the play button's return uses it up and opens the first card. The two button handlers then
 * lead from the leaderboard to a fixed opponent's replay, through the same screen steps the
 * leaderboard itself uses.
 */
#include "progress/hub/LeaderboardTutorial.h"

#include "platform/World.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "progress/TutorialController.h"
#include "services/RemoteVariables.h"
#include "state/Events.h"
#include "state/PrefKeys.h"

// Read in either board mode: the counter the hub passes is the mode's.
void LeaderboardTutorial::StartIfDue(int count, const PreferenceStore& prefs) {
    // The count must match exactly: with a level of 5, a count of 5 makes the tutorial due and 6
    // does not.
    if (count == RemoteVariables::leaderboard_tutorial_level &&
        RemoteVariables::show_leaderboard_tutorial && !AlreadyShown(prefs))
        due = true;
}

void LeaderboardTutorial::ShowIfDue(const Panels& panels) {
    if (!due) return;
    // Cleared before the checks, so a request that cannot be shown is dropped and not retried at
    // each return of the play button.
    due = false;
    TutorialController* controller = Controller(panels);
    if (!controller || AlreadyShown(*panels.leaderboard.world->services.prefs)) return;
    panels.tutorialPanel->SetActive(true);
    controller->OpenTutorialOne();
}

void LeaderboardTutorial::FirstPartCompleted(const Panels& panels) {
    if (TutorialController* controller = Controller(panels)) controller->CloseTutorialOne();
    if (panels.startPanel) panels.startPanel->SetActive(false);
    if (GameObject* leaderboard = panels.leaderboard.leaderboardPanel) leaderboard->SetActive(true);
    // This also hides the play button, while the board's camera keeps its priority until step two.
    LeaderboardScreens(panels.leaderboard).ShowReplayBoard(replaySelection);
    World& world = *panels.leaderboard.world;
    if (AnalyticsLog* analytics = world.services.analytics)
        analytics->Event(Events::leaderboardOpened, world.services.prefs->GetInt(PrefKeys::level));
}

// The replay opens as a tap on the first opponent's line opens it; the hub records the selection.
void LeaderboardTutorial::SecondPartCompleted(const Panels& panels) {
    if (TutorialController* controller = Controller(panels)) controller->CloseTutorialTwo();
    // OpenLeaderboardGameplay would refuse here, since step one hid the play button it checks.
    // ShowReplay has no such check, and it selects the same replay board that step one started.
    LeaderboardScreens(panels.leaderboard)
        .ShowReplay(replaySelection, replayName, replayRank, replayMeter);
}

bool LeaderboardTutorial::AlreadyShown(const PreferenceStore& prefs) {
    return prefs.GetBool(PrefKeys::isLeaderboardTutorialShown);
}

TutorialController* LeaderboardTutorial::Controller(const Panels& panels) {
    return panels.tutorialPanel ? panels.tutorialPanel->GetComponent<TutorialController>()
                                : nullptr;
}
