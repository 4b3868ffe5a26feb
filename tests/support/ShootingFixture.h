#pragma once

#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/render/ParticleEffect.h"
#include "play/BallController.h"
#include "play/LauncherFPS.h"
#include "progress/GamePlayPanelController.h"
#include "scenes/BallPrefab.h"
#include "support/BoardSceneFixture.h"

// The real board scene with its launcher and balls: boards saved open or nearly so, balls put
// where a jump would land them, and whole turns played while the coins are counted.
class ShootingFixture : public BoardSceneFixture {
protected:
    // What one turn did. Coins are counted on past the end of the turn: bottom balls leave the
    // board before they burst, so the last of them burst just after it.
    struct Turn {
        int coins = 0;       // balls that burst into coins
        int combo = 0;       // balls counted into the combo: open cubes entered, and coins
        int frames = 0;      // from the press of play to the end of the turn
        bool ended = false;  // within the time allowed
    };
    // A ball that has left the board bursts within this much more.
    static constexpr double lastBurstsAfterTurn = 0.5;

    LauncherFPS& Launcher() { return *Board().launcher->GetComponent<LauncherFPS>(); }
    ButtonHandler& Hub() { return *ButtonHandler::instance; }
    Transform& BallParent() { return *Board().ballParent; }
    int BallsOnBoard() { return BallParent().childCount(); }
    int Pref(const char* key) { return prefs->GetInt(key); }

    // A level-mode board saved with every cube open, built and settled.
    void LoadOpenLevelBoard() {
        LoadBoard();  // a fresh install writes its state first
        prefs->SetIntArray("CubeCurrentPowersLevelVersion", std::vector<int>(28, 0));
        prefs->SetIntArray("CubeStartPowersLevelVersion", std::vector<int>(28, 1));
        prefs->SetBool("CubePowersSaved", true);
        prefs->Save();
        Reload();
        BuildAndSettle();
    }
    // An endless-mode board saved with these current powers (entry by entry from the apex) and
    // no cube under a lock, built and settled.
    void LoadSavedEndlessBoard(const std::vector<int>& currentPowers) {
        UseEndlessMode();
        LoadBoard();
        prefs->SetIntArray("CubeCurrentPowers", currentPowers);
        prefs->SetIntArray("CubeStartPowers", std::vector<int>(28, 1));
        prefs->SetBoolArray("LockedCubes", std::vector<bool>(28, false));
        prefs->Save();
        Reload();
        BuildAndSettle();
    }

    // As the wheel's claim leaves a cube: open, with its multiplier shown.
    void OpenGiftBox(int row, int col, const std::string& multiplier) {
        CubeController& cube = Cube(row, col);
        cube.currentStatus = Status::Unlocked;
        cube.currentGiftStatus = CubeController::GiftBoxStatus::OpenedGiftBox;
        cube.leftGiftboxText->GetComponent<TextMesh>()->text = multiplier;
    }

    // Presses play and runs frames until the turn is over and its last coins have burst.
    Turn PlayTurn(double within = 30.0) {
        Turn turn;
        const int comboBefore = Hub().gamePlayPanelController->comboCount;
        Hub().StartGame();
        for (; turn.frames < FramesFor(within) && Board().waitingForTurnEnd; ++turn.frames) {
            Step();
            turn.coins += CoinsBurstThisFrame();
        }
        turn.ended = !Board().waitingForTurnEnd;
        for (int frame = 0; frame < FramesFor(lastBurstsAfterTurn); ++frame) {
            Step();
            turn.coins += CoinsBurstThisFrame();
        }
        turn.combo = Hub().gamePlayPanelController->comboCount - comboBefore;
        return turn;
    }

    // A coin burst shows itself in the frame its ball turns into a coin.
    int CoinsBurstThisFrame() {
        int coins = 0;
        for (const GameObject* root : world->RootObjects()) {
            const auto* burst =
                root->name == "BlastEffect" ? root->GetComponent<ParticleEffect>() : nullptr;
            if (burst && burst->playedAt == world->time.timeAsDouble()) ++coins;
        }
        return coins;
    }

    // A ball under the ball parent where a jump onto that cube ends, free to touch.
    BallController& BallLandingOn(int row, int col, bool lastBall = false) {
        const glm::vec3 landing =
            Cube(row, col).transform().position() + glm::vec3(0, 0.970711f, 0);
        GameObject& ball = world->Instantiate(BallPrefab::Create(), landing,
                                              glm::quat(1.f, 0.f, 0.f, 0.f), &BallParent());
        auto& controller = *ball.GetComponent<BallController>();
        controller.canTouch = true;
        controller.isLastBall = lastBall;
        return controller;
    }
    // A ball as a bottom cube emits it, jumping out to the left.
    BallController& BallJumpingOutOf(int row, int col, bool lastBall = false) {
        const glm::vec3 start = Cube(row, col).transform().position() + glm::vec3(0, 1, 0);
        GameObject& ball = world->Instantiate(BallPrefab::Create(), start,
                                              glm::quat(1.f, 0.f, 0.f, 0.f), &BallParent());
        auto& controller = *ball.GetComponent<BallController>();
        controller.isLastBall = lastBall;
        controller.JumpLeftInfinite();
        return controller;
    }
    static Collider& TriggerOf(CubeController& cube) { return *cube.GetComponent<Collider>(); }
    static int HitFlashes(CubeController& cube) {
        return cube.transform().GetChild(2)->gameObject().GetComponent<ParticleEffect>()->playCount;
    }

    // The turn in progress with nothing on the board: the waiting ball is taken away, as a
    // volley takes it.
    void ClearBoardForTurn() {
        world->Destroy(Launcher().firstBall.Get());
        Step();
        Board().waitingForTurnEnd = true;
    }
};
