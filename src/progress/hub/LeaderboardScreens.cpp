/*
 * Switches between the menu, the leaderboard and an opponent's replay by activating and
 * deactivating the objects the hub passes in. Opening a replay fills in its panel, swaps the
 * camera priorities, starts the chosen replay board and hides the player's own; closing it undoes
 * this and returns to the leaderboard, not to the menu. Absent objects are skipped, but the world
 * must be there wherever it is read.
 */
#include "progress/hub/LeaderboardScreens.h"

#include "leaderboard/LeaderboardGameplayController.h"
#include "platform/World.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/VirtualCamera.h"
#include "services/RemoteVariables.h"
#include "state/Events.h"
#include "state/PrefKeys.h"
#include "state/Tags.h"

void LeaderboardScreens::OpenLeaderboard() {
    Show(panels.lastPanel, false);
    Show(panels.leaderboardPanel, true);
    World& world = *panels.world;
    if (AnalyticsLog* analytics = world.services.analytics)
        analytics->Event(Events::leaderboardOpened, world.services.prefs->GetInt(PrefKeys::level));
}

void LeaderboardScreens::CloseLeaderboardPanel() {
    Show(panels.leaderboardPanel, false);
    Show(panels.lastPanel, true);
}

void LeaderboardScreens::OpenLeaderboardGameplay(int selection, const std::string& name, int rank,
                                                 int meter) {
    // An active play button is the sign that the board has settled; without it the request is
    // dropped, not queued.
    if (!panels.hasBoard || !panels.playButton || !panels.playButton->activeSelf()) return;
    ShowReplay(selection, name, rank, meter);
}

void LeaderboardScreens::ShowReplayBoard(int selection) {
    ShowReplays(true, selection);
    ShowBoard(false);
}

void LeaderboardScreens::ShowReplay(int selection, const std::string& name, int rank, int meter) {
    if (panels.replayPanel)
        if (auto* panel = panels.replayPanel->GetComponent<LeaderboardGameplayController>()) {
            // Filled in before the panel is activated below, so it already holds the new opponent
            // when it appears.
            panel->watchedPlayerMeter = meter;
            panel->watchedPlayerName = name;
            panel->watchedPlayerRank = rank;
        }
    Show(panels.leaderboardPanel, false);
    Show(panels.replayPanel, true);
    FocusReplayCamera(true);
    ShowReplayBoard(selection);
}

void LeaderboardScreens::CloseLeaderboardGameplay() {
    Show(panels.replayPanel, false);
    Show(panels.leaderboardPanel, true);
    FocusReplayCamera(false);
    ShowReplays(false, 0);
    World& world = *panels.world;
    // The balls are looked up by tag across the world, so they are destroyed wherever they stand
    // and none is left over the returning board.
    for (GameObject* ball : world.FindGameObjectsWithTag(Tags::leaderboardBall))
        world.Destroy(ball);
    ShowBoard(true);
}

// The locks stand on the board only in the endless mode that sells rows. The play button goes
// with the board: it stands outside the menu the leaderboard hides, and the replay is over it.
void LeaderboardScreens::ShowBoard(bool shown) {
    if (!panels.hasBoard) return;
    Show(panels.pyramid, shown);
    Show(panels.launcher, shown);
    Show(panels.playButton, shown);
    // Both modes must be off. With either on, the locks are left as they were, so bringing the
    // board back cannot reveal them.
    if (!RemoteVariables::use_level_based_gameplay && !RemoteVariables::use_free_rows &&
        panels.locks)
        Show(&panels.locks->gameObject(), shown);
    Show(panels.waitingBall, shown);
}

// Showing one replay starts it; hiding them all stops whichever ran.
void LeaderboardScreens::ShowReplays(bool shown, int selection) {
    GameObject* replays = panels.replays;
    if (!replays) return;
    if (shown) {
        // Only the chosen child is switched on and its siblings stay as they are, so another
        // replay has to be hidden before this one is shown. A selection with no child shows
        // nothing.
        if (Transform* replay = replays->transform().GetChild(selection))
            replay->gameObject().SetActive(true);
        return;
    }
    for (Transform* replay : replays->transform().Children()) replay->gameObject().SetActive(false);
}

void LeaderboardScreens::FocusReplayCamera(bool replay) {
    // Both priorities are written on each switch, so the cameras never tie: a replay gives the
    // board's camera 9 and its own 10, and closing it swaps them.
    if (panels.boardCamera)
        panels.boardCamera->priority = replay ? hiddenCameraPriority : shownCameraPriority;
    if (panels.replayCamera)
        panels.replayCamera->priority = replay ? shownCameraPriority : hiddenCameraPriority;
}

void LeaderboardScreens::Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
