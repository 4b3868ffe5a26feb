#include "services/LevelController.h"

#include <gtest/gtest.h>

#include <climits>

#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "platform/World.h"
#include "platform/ads/AdvertScreen.h"
#include "platform/ads/SimulatedAdvertising.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "scenes/LoadingScene.h"
#include "services/AdController.h"
#include "services/RemoteVariables.h"
#include "support/ScratchStore.h"

namespace {

constexpr double frameStep = 1.0 / 60;

// The build as the game has it: the loading scene, one more scene and ten level scenes, which
// here only count how often each was loaded.
class LoadingSceneFixture : public testing::Test {
protected:
    ~LoadingSceneFixture() override {
        world.reset();
        RemoteVariables::ResetValues();
    }

    void LoadTheLoadingScene() {
        world->services.prefs = store.get();
        world->services.remoteConfig = &remote;
        world->services.ads = &ads;
        world->services.adAppKey = "9e0b27a3d";
        AdvertScreen::Attach(*world, ads);
        world->scenes.AddToBuild("Controller Level", [](World& scene) {
            scene.CreateObject("RemoteVariables").AddComponent<RemoteVariables>();
            scene.CreateObject("AdController").AddComponent<AdController>()._appKey =
                scene.services.adAppKey;
            LoadingScene::Build(scene);
        });
        world->scenes.AddToBuild("Sandbox", [](World&) {});
        for (int number = 1; number <= 10; ++number) {
            const std::string name = "Level " + std::to_string(number);
            world->scenes.AddToBuild(name, [this, name](World&) { ++loads[name]; });
        }
        ASSERT_TRUE(world->LoadSceneNow("Controller Level"));
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(frameStep);
    }
    std::string Scene() const { return world->scenes.activeScene().name; }
    LevelController& Controller() {
        return *world->FindWithTag(LevelController::tag)->GetComponent<LevelController>();
    }
    float Fill() { return Controller().loadObject->GetComponent<Image>()->fillAmount; }
    int TotalLoads() const {
        int total = 0;
        for (const auto& [name, count] : loads) total += count;
        return total;
    }

    ScratchStore store;
    RemoteConfig remote;
    // The banner would load at 2 s; these tests raise it themselves.
    SimulatedAdvertising ads{{.bannerLoadSeconds = 60}};
    std::map<std::string, int> loads;
    std::unique_ptr<World> world = std::make_unique<World>();
};

struct CycleCase {
    const char* name;
    int level;
    const char* scene;
};

void PrintTo(const CycleCase& c, std::ostream* out) { *out << c.name; }

class LevelSceneCycle : public LoadingSceneFixture,
                        public testing::WithParamInterface<CycleCase> {};

// Ten level scenes: the stored level goes round them, a remainder of 0 naming the last one.
TEST_P(LevelSceneCycle, TheWaitEndsOnTheSceneOfTheStoredLevel) {
    store->SetInt("Level", GetParam().level);
    remote.Set("loading_screen_time", 1);
    LoadTheLoadingScene();
    Step(90);
    EXPECT_EQ(Scene(), GetParam().scene);
    EXPECT_EQ(loads[GetParam().scene], 1);
}

INSTANTIATE_TEST_SUITE_P(Loading, LevelSceneCycle,
                         testing::Values(CycleCase{"LevelOnePlaysOne", 1, "Level 1"},
                                         CycleCase{"LevelTenPlaysTen", 10, "Level 10"},
                                         CycleCase{"LevelElevenPlaysOne", 11, "Level 1"},
                                         CycleCase{"LevelTwentyPlaysTen", 20, "Level 10"},
                                         // Mended to 1 before the scene is chosen.
                                         CycleCase{"LevelZeroPlaysOne", 0, "Level 1"},
                                         CycleCase{"LevelMostNegativePlaysOne", INT_MIN,
                                                   "Level 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingSceneFixture, TheBarFillsTowardsItsStopOverTheWait) {
    LoadTheLoadingScene();
    Step(120);  // 2 of the 4 s
    EXPECT_EQ(Scene(), "Controller Level");
    EXPECT_FALSE(Controller().isNextSceneLoaded);
    EXPECT_GT(Fill(), 0.f);
    EXPECT_LT(Fill(), LevelController::loadedFill);
    Step(125);
    EXPECT_EQ(Scene(), "Level 1");
    EXPECT_EQ(TotalLoads(), 1);
}

// The advert cuts the wait short; the timed wait that would also have ended asks for nothing more.
TEST_F(LoadingSceneFixture, AnAdvertLoadedAtOneSecondEndsTheWaitOnce) {
    LoadTheLoadingScene();
    Step(60);
    ASSERT_TRUE(ads.RaiseAdvertLoaded());
    Step();
    EXPECT_EQ(Scene(), "Level 1");
    Step(5 * 60);
    EXPECT_EQ(TotalLoads(), 1);
}

// An advert that loads once the scene has been asked for changes nothing.
TEST_F(LoadingSceneFixture, StopLoadRoutineAfterTheSceneWasAskedForAsksForNothingMore) {
    LoadTheLoadingScene();
    Step();
    Controller().StopLoadRoutine();
    const float fill = Fill();
    Controller().StopLoadRoutine();
    Step();
    EXPECT_EQ(TotalLoads(), 1);
    EXPECT_LT(fill, LevelController::loadedFill) << "the bar stops short when the wait is cut";
}

// With no wait the level scene is asked for on the first frame after the routine starts.
TEST_F(LoadingSceneFixture, NoLoadingScreenTimeLoadsOnTheFrameAfterTheStart) {
    remote.Set("loading_screen_time", 0);
    LoadTheLoadingScene();
    Step();
    EXPECT_EQ(Scene(), "Controller Level");
    EXPECT_FALSE(Controller().isNextSceneLoaded);
    Step();
    EXPECT_EQ(Scene(), "Level 1");
    EXPECT_EQ(TotalLoads(), 1);
}

}  // namespace
