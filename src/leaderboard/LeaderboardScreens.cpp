/*
 * Switches the hub between menu, leaderboard panel and replay by toggling objects and two camera
 * priorities. Opening the leaderboard stores the hidden panel in hub.lastPanel, which closing
 * brings back. Opening a replay fills its panel, swaps panels and camera, then activates the
 * selected replay and hides the board; closing reverses this. The state lives in the hub and its
 * objects, so this class holds only a reference.
 */
#include "leaderboard/LeaderboardScreens.h"

#include "leaderboard/LeaderboardGameplayController.h"
#include "leaderboard/LeaderboardLauncherFPS.h"
#include "platform/World.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/VirtualCamera.h"
#include "play/GameController.h"
#include "play/LauncherFPS.h"
#include "progress/ButtonHandler.h"
#include "services/RemoteVariables.h"
#include "state/Events.h"
#include "state/PrefKeys.h"

void LeaderboardScreens::OpenLeaderboard() {
    GameObject* panel = hub.PressedButtonPanel();
    if (!panel) return;
    hub.lastPanel = panel;
    panel->SetActive(false);
    Show(hub.leaderboardPanel, true);
    if (AnalyticsLog* analytics = hub.world().services.analytics)
        analytics->Event(Events::leaderboardOpened,
                         hub.world().services.prefs->GetInt(PrefKeys::level));
}

void LeaderboardScreens::CloseLeaderboardPanel() {
    Show(hub.leaderboardPanel, false);
    Show(hub.lastPanel, true);
}

void LeaderboardScreens::OpenLeaderboardGameplay(int selection, const std::string& name, int rank,
                                                 int meter) {
    // ShowBoard switches this same flag off, so a second press while a replay shows is ignored
    // too.
    if (!hub.gameController || !hub.playButton || !hub.playButton->activeSelf()) return;
    ShowReplay(selection, name, rank, meter);
}

void LeaderboardScreens::ShowReplayBoard(int selection) {
    ShowReplays(true, selection);
    ShowBoard(false);
}

void LeaderboardScreens::ShowReplay(int selection, const std::string& name, int rank, int meter) {
    // The opponent is set before Show activates the panel, so that its OnEnable finds these values
    // and not those of the replay watched before.
    if (hub.leaderboardGameplayPanel)
        if (auto* panel =
                hub.leaderboardGameplayPanel->GetComponent<LeaderboardGameplayController>()) {
            panel->watchedPlayerMeter = meter;
            panel->watchedPlayerName = name;
            panel->watchedPlayerRank = rank;
        }
    Show(hub.leaderboardPanel, false);
    Show(hub.leaderboardGameplayPanel, true);
    FocusReplayCamera(true);
    ShowReplayBoard(selection);
}

void LeaderboardScreens::CloseLeaderboardGameplay() {
    Show(hub.leaderboardGameplayPanel, false);
    Show(hub.leaderboardPanel, true);
    FocusReplayCamera(false);
    ShowReplays(false, 0);
    for (GameObject* ball : hub.world().FindGameObjectsWithTag(LeaderboardLauncherFPS::ballTag))
        hub.world().Destroy(ball);
    ShowBoard(true);
}

// The locks stand on the board only in the endless mode that sells rows. The play button goes
// with the board: it stands outside the menu the leaderboard hides, and the replay is over it.
void LeaderboardScreens::ShowBoard(bool shown) {
    if (!hub.gameController) return;
    GameController& board = *hub.gameController;
    Show(board.pyramid, shown);
    Show(board.launcher, shown);
    Show(hub.playButton, shown);
    if (!RemoteVariables::use_level_based_gameplay && !RemoteVariables::use_free_rows &&
        board.locks)
        Show(&board.locks->gameObject(), shown);
    if (hub.launcherFPS && hub.launcherFPS->firstBall)
        Show(hub.launcherFPS->firstBall.Get(), shown);
}

// Showing one replay starts it; hiding them all stops whichever ran.
void LeaderboardScreens::ShowReplays(bool shown, int selection) {
    GameObject* replays = hub.gameController ? hub.gameController->leaderboardPyramids : nullptr;
    if (!replays) return;
    if (shown) {
        // Only the chosen child is touched: its siblings stay as they are, which counts on the
        // last replay having been hidden on closing.
        if (Transform* replay = replays->transform().GetChild(selection))
            replay->gameObject().SetActive(true);
        return;
    }
    // The selection plays no part in hiding, so the caller need not know which replay ran; the 0
    // passed on closing picks nothing.
    for (Transform* replay : replays->transform().Children()) replay->gameObject().SetActive(false);
}

// Both priorities change together: for a replay the normal camera drops to 9 and the replay's
// rises to 10, and leaving swaps them back.
void LeaderboardScreens::FocusReplayCamera(bool replay) {
    if (hub.normalCamera)
        hub.normalCamera->priority = replay ? hiddenCameraPriority : shownCameraPriority;
    if (hub.leaderBoardCamera)
        hub.leaderBoardCamera->priority = replay ? shownCameraPriority : hiddenCameraPriority;
}

void LeaderboardScreens::Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
