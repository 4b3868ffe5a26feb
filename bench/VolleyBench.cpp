// A whole volley on the real board scene, headless at the fixed 1/60 s step: a level-mode pyramid
// whose cubes are all open, "BallCountLevel" balls thrown a second apart, every cascade played to
// its coins, until the turn has ended and its last coins have burst. Reports simulated seconds per
// wall-clock second, the peak number of balls in flight and the ball-steps of the volley.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/prefs/PreferenceStore.h"
#include "play/BallController.h"
#include "play/GameController.h"
#include "progress/ButtonHandler.h"
#include "scenes/BuildList.h"
#include "services/RemoteVariables.h"

namespace {

constexpr double frameStep = 1.0 / 60.0;
constexpr double settleSeconds = 2.0;           // the first build and its save
constexpr double lastBurstsSeconds = 0.5;       // coins burst this long after the turn at most
constexpr double turnLimitSeconds = 60 * 60.0;  // a volley that never ends is a failure

// In memory where the system has a memory file system: the turn's saves then cost what the
// game does to write them, not what a shared disk takes to flush them (the autoplay figure of
// bench/run.sh times the disk).
std::filesystem::path ScratchRoot() {
    std::error_code ignored;
    if (std::filesystem::is_directory("/dev/shm", ignored)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (ScratchRoot() / "volley-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// "Level 1" on a store of its own, saved with every cube open.
class OpenBoard {
public:
    explicit OpenBoard(int ballCountLevel) {
        Load();  // a fresh install writes its state first
        prefs.SetIntArray("CubeCurrentPowersLevelVersion", std::vector<int>(28, 0));
        prefs.SetIntArray("CubeStartPowersLevelVersion", std::vector<int>(28, 1));
        prefs.SetBool("CubePowersSaved", true);
        prefs.SetInt("BallCountLevel", ballCountLevel);
        prefs.Save();
        Load();
        Run(settleSeconds);
    }
    ~OpenBoard() {
        world.reset();
        RemoteVariables::ResetValues();
    }

    // Simulated seconds from the press of play to the turn's last coin.
    double PlayVolley() {
        const double start = world->time.timeAsDouble();
        ButtonHandler::instance->StartGame();
        const GameController& board = Board();
        for (int frame = 0; board.waitingForTurnEnd && frame < turnLimitSeconds / frameStep;
             ++frame) {
            world->Step(frameStep);
            peakOnBoard = std::max(peakOnBoard, board.ballParent->childCount());
        }
        Run(lastBurstsSeconds);
        return world->time.timeAsDouble() - start;
    }

    // Every live ball, those falling off the board into coins included: a full scan, so only for
    // a volley that is not timed.
    double SurveyVolley() {
        const double start = world->time.timeAsDouble();
        ButtonHandler::instance->StartGame();
        while (Board().waitingForTurnEnd) {
            world->Step(frameStep);
            const int live = LiveBalls();
            peakInFlight = std::max(peakInFlight, live);
            ballSteps += live;
        }
        Run(lastBurstsSeconds);
        return world->time.timeAsDouble() - start;
    }

    int peakOnBoard = 0;
    int peakInFlight = 0;
    double ballSteps = 0;  // frames times the balls live in each: the work FloorBench prices

private:
    void Load() {
        world = std::make_unique<World>();
        world->framesDrawn = false;  // as in an autoplay run: nothing draws the volley
        world->services.prefs = &prefs;
        world->services.remoteConfig = &remote;
        AddScenesToBuild(world->scenes);
        world->LoadSceneNow("Level 1");
        world->Step(frameStep);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += frameStep) world->Step(frameStep);
    }
    const GameController& Board() const { return *ButtonHandler::instance->gameController; }
    int LiveBalls() const {
        int balls = 0;
        for (const GameObject* root : world->RootObjects())
            if (root->GetComponent<BallController>() && !root->IsBeingDestroyed()) ++balls;
        return balls + Board().ballParent->childCount();
    }

    ScratchFolder folder;
    PreferenceStore prefs{folder.path / "prefs.db"};
    RemoteConfig remote;
    std::unique_ptr<World> world;
};

void BM_Volley(benchmark::State& state) {
    OpenBoard board(static_cast<int>(state.range(0)));
    const double volleySeconds = board.SurveyVolley();
    double simulated = 0;
    for (auto _ : state) simulated += board.PlayVolley();
    state.counters["volleySeconds"] = volleySeconds;
    state.counters["simSecondsPerSecond"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["peakBallsInFlight"] = board.peakInFlight;
    state.counters["peakBallsOnBoard"] = board.peakOnBoard;
    state.counters["ballSteps"] = board.ballSteps;
}

}  // namespace

BENCHMARK(BM_Volley)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
