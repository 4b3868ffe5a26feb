#pragma once

#include "play/LauncherFPS.h"
#include "state/Tags.h"

class LeaderboardPyramidParent;

// The launcher of a replay board: the board's launcher throwing shootCount balls at its replay's
// pyramid, again and again while the replay shows. The first volley leaves 1.25 s after the
// replay opens; each next one 4 s after the last ball of the one before is done. It takes no taps,
// counts no launches and leaves nothing behind when the replay closes.
class LeaderboardLauncherFPS : public LauncherFPS {
public:
    static constexpr float firstLaunchDelay = 1.25f;
    static constexpr float nextLaunchDelay = 4.f;
    static constexpr const char* ballTag = Tags::leaderboardBall;

    LeaderboardPyramidParent* currentPyramidParent = nullptr;  // the replay it stands in
    int shootCount = 1;  // set in the scene: the balls of each volley

    void Awake() override;
    void Start() override {}
    void Update() override {}
    void OnEnable() override;
    // Every replay ball goes, and no cube is left emitting, so the next showing starts clean.
    void OnDisable() override;

    Routine StartLeaderboarLaunch(float delay);
    // Called by every finished last ball: once no ball of the replay is in play, a fresh waiting
    // ball and the next volley.
    void HandleLaunchAfterTurnFinish();

protected:
    void PrepareVolley() override;
    int BallsInVolley() const override { return shootCount; }
};
