#include "leaderboard/LeaderboardBallController.h"

#include "board/CubeController.h"
#include "leaderboard/LeaderboardLauncherFPS.h"
#include "leaderboard/LeaderboardPyramidParent.h"
#include "platform/audio/AudioSource.h"
#include "play/GameController.h"
#include "progress/ButtonHandler.h"

// A damageable cube without power left (the scene lays out none) shows no flash, and the ball stays
// in play until it goes.
void LeaderboardBallController::DamageCube(CubeController& cube) {
    if (GameController* board = Board()) board->damageSound->Play();
    if (cube.cubePower <= 0) return;
    cube.PlayHitEffect();
    LeaveBallParent();
}

void LeaderboardBallController::LastBallFinished() {
    GameController* board = Board();
    if (LeaderboardPyramidParent* replay =
            board ? LeaderboardPyramidParent::Selected(*board) : nullptr)
        replay->Launcher().HandleLaunchAfterTurnFinish();
}

// The hub's late crediting would pay a replay's coin as a coin of the last turn.
void LeaderboardBallController::CountCoin(int /*volley*/) {
    if (ButtonHandler::instance) ButtonHandler::instance->Combo();
}
