/*
 * Loads scenes into a simulated world and checks which canvases outlive the load. The
 * parameterized test compares a canvas's address and its number of root objects across three
 * loads. The backdrop test instead goes from one level scene to the next and looks at whether the
 * surviving canvas's child is shown again.
 */
#include "scenes/PersistentCanvases.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "progress/BannerBackgroundController.h"
#include "progress/CanvasesController.h"
#include "support/BoardSceneFixture.h"

namespace {

struct CanvasCase {
    const char* name;
    const char* objectName;
    // A function, not a stored pointer, because the cases are set up before a test has loaded a
    // scene; the instance must be read at the moment of the check. The untyped result lets
    // unrelated controller classes share one table, since only identity is compared.
    const void* (*liveInstance)();
};

void PrintTo(const CanvasCase& c, std::ostream* out) { *out << c.name; }

class PersistentCanvas : public testing::TestWithParam<CanvasCase> {
protected:
    PersistentCanvas() {
        // Both scenes use the same builder, so each load brings a fresh set of canvases to compete
        // with the survivors.
        world.scenes.AddToBuild("First", PersistentCanvases::Add);
        world.scenes.AddToBuild("Second", PersistentCanvases::Add);
    }
    int CopiesOf(const std::string& name) const {
        int copies = 0;
        // Each match adds 1. Only root objects are looked at, so a canvas placed under a parent
        // would count as 0.
        for (const GameObject* root : world.RootObjects()) copies += root->name == name;
        return copies;
    }

    World world;
};

// The first one made stays the live instance through every later load; the copy a later (or
// reloaded) scene brings destroys itself.
TEST_P(PersistentCanvas, ASecondCopyFromAReloadedSceneDestroysItself) {
    ASSERT_TRUE(world.LoadSceneNow("First"));
    const void* first = GetParam().liveInstance();
    ASSERT_NE(first, nullptr);
    // The first pass enters a different scene, the second reloads the one already active.
    for (const char* scene : {"Second", "Second"}) {
        ASSERT_TRUE(world.LoadSceneNow(scene));
        world.Step(1.0 / 60);
        EXPECT_EQ(GetParam().liveInstance(), first) << scene;
        EXPECT_EQ(CopiesOf(GetParam().objectName), 1) << scene;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Canvases, PersistentCanvas,
    testing::Values(
        CanvasCase{"Canvases", "Canvases",
                   []() -> const void* { return CanvasesController::canvasesController; }},
        CanvasCase{"BannerBackground", "BannerBackgroundCanvas",
                   []() -> const void* { return BannerBackgroundController::instance; }}),
    [](const auto& info) { return std::string(info.param.name); });

class BannerBackdrop : public BoardSceneFixture {};

// Hidden when made; the hub of each level scene shows it as the scene starts.
TEST_F(BannerBackdrop, TheHubShowsTheBackdropAtEachSceneStart) {
    LoadBoard();
    ASSERT_NE(BannerBackgroundController::instance, nullptr);
    GameObject& backdrop =
        BannerBackgroundController::instance->transform().GetChild(0)->gameObject();
    EXPECT_TRUE(backdrop.activeSelf());
    // Hidden by hand so that the final check can pass only if the next scene start shows it again.
    // The reference stays usable over the load because the canvas holding it survives.
    backdrop.SetActive(false);
    ASSERT_TRUE(world->LoadSceneNow("Level 2"));
    world->Step(1.0 / 60);
    EXPECT_TRUE(backdrop.activeSelf());
}

}  // namespace
