#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/CubeController.h"
#include "board/LockController.h"
#include "board/PyramidController.h"
#include "board/RowController.h"
#include "platform/World.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/haptics/LoggedHaptics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "play/GameController.h"
#include "progress/ButtonHandler.h"
#include "scenes/BuildList.h"
#include "services/RemoteVariables.h"
#include "support/ScratchStore.h"
#include "support/TempDir.h"

// A level scene of the real build, run frame by frame at the fixed 1/60 s step, on a fresh
// install or on what an earlier launch saved.
class BoardSceneFixture : public ::testing::Test {
protected:
    using Status = CubeController::Status;
    using Rows = std::vector<std::vector<int>>;

    static constexpr double frameStep = 1.0 / 60.0;
    static constexpr int PyramidRows = PyramidController::PyramidMaxRowCount;

    ~BoardSceneFixture() override {
        world.reset();
        RemoteVariables::ResetValues();
    }

    void UseEndlessMode() { remote.Set("use_level_based_gameplay", false); }

    // Loads "Level 1" and runs its first frame, in which the pyramid starts building.
    void LoadBoard() {
        world = std::make_unique<World>();
        world->services.prefs = prefs;
        world->services.remoteConfig = &remote;
        world->services.analytics = &analytics;
        world->services.haptics = &haptics;
        if (beforeLoad) beforeLoad(*world);
        AddScenesToBuild(world->scenes);
        ASSERT_TRUE(world->LoadSceneNow("Level 1"));
        Step();
    }
    // A new scene on the same store, saved or not: how a test seeds a board that a fresh install
    // would otherwise overwrite.
    void Reload() {
        world.reset();
        LoadBoard();
    }
    // What the next launch finds: only what was saved.
    void Relaunch() {
        world.reset();
        reopened = scratch.Reopen();
        prefs = reopened.get();
        LoadBoard();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(frameStep);
    }
    // The first frame at or after that much time from now.
    static int FramesFor(double seconds) {
        return static_cast<int>(std::ceil(seconds * 60 - 1e-6));
    }
    void StepSeconds(double seconds) { Step(FramesFor(seconds)); }
    // Past the first build and the save that follows it.
    void BuildAndSettle() { StepSeconds(2.0); }

    GameController& Board() {
        return *world->FindWithTag("GameController")->GetComponent<GameController>();
    }
    PyramidController& Pyramid() { return *Board().pyramidController; }
    Transform& RowTransform(int row) { return *Board().pyramid->transform().GetChild(row); }
    RowController& Row(int row) {
        return *RowTransform(row).gameObject().GetComponent<RowController>();
    }
    int CubeCount(int row) { return RowTransform(row).childCount(); }
    CubeController& Cube(int row, int col) {
        return *RowTransform(row).GetChild(col)->gameObject().GetComponent<CubeController>();
    }
    // The lock holder's child row, then that lock of it.
    LockController& Lock(int row, int index) {
        return *Board()
                    .locks->GetChild(row)
                    ->GetChild(index)
                    ->gameObject()
                    .GetComponent<LockController>();
    }

    std::vector<int> Powers(int row) {
        return Collect<int>(row, [](auto& c) { return c.cubePower; });
    }
    std::vector<int> StartPowers(int row) {
        return Collect<int>(row, [](auto& c) { return c.cubeStartPower; });
    }
    std::vector<Status> Statuses(int row) {
        return Collect<Status>(row, [](auto& c) { return c.currentStatus; });
    }
    std::vector<int> RealRows() {
        std::vector<int> rows;
        for (int row = 0; row < PyramidRows; ++row) rows.push_back(Row(row).realRowNumber);
        return rows;
    }
    static std::string Label(const CubeController& cube) {
        return cube.leftText->GetComponent<TextMesh>()->text;
    }
    static bool LabelsShown(const CubeController& cube) {
        return cube.leftText->activeSelf() && cube.rightText->activeSelf();
    }
    static glm::vec2 Look(const CubeController& cube) {
        return cube.GetComponent<MeshRenderer>()->material.textureOffset;
    }

    ScratchStore scratch;
    std::unique_ptr<PreferenceStore> reopened;
    PreferenceStore* prefs = scratch.get();
    RemoteConfig remote;
    TempDir logFolder;
    AnalyticsLog analytics{logFolder.path() / "analytics.jsonl", [] { return 0.0; }};
    LoggedHaptics haptics{true};
    // Wires more services into each new world before its scene loads. A fixture that wires in
    // services of its own resets the world in its destructor, before they go.
    std::function<void(World&)> beforeLoad;
    std::unique_ptr<World> world;  // last: torn down before the services it uses

private:
    template <class Value, class Read>
    std::vector<Value> Collect(int row, Read read) {
        std::vector<Value> values;
        for (int col = 0; col < CubeCount(row); ++col) values.push_back(read(Cube(row, col)));
        return values;
    }
};
