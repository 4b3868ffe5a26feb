/*
 * Runs the window loop inside the test with a time limit, once under SDL's dummy video driver and
 * once with no display named in the environment. ScopedEnvironment must be set up before RunWindow
 * is called and puts the variables back when the test ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/WindowRun.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name(name) {
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) previous = old;
        // A null value removes the variable for the scope.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Not copied, so the string must outlive this object; the tests pass literals.
    const char* name;
    std::optional<std::string> previous;
};

class FrameCounter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(RenderWindowRun, RunsPacedFramesAndUnwiresItselfWhenItEnds) {
    ScopedEnvironment video("SDL_VIDEODRIVER", "dummy");
    World world;
    world.CreateObject("Main Camera").AddComponent<Camera>();
    auto& counter = world.CreateObject("Counter").AddComponent<FrameCounter>();
    world.time.targetFrameRate = 60;
    WindowOptions options;
    options.sound = false;
    options.quitAfterSeconds = 0.5;
    ASSERT_EQ(RunWindow(world, options), 0);
    // Half a second at 60 frames a second, give or take a slow machine.
    EXPECT_GE(counter.updates, 10);
    // Pacing gives 0.5 × 60 = 30 updates; a loop that did not wait would run well past 32.
    EXPECT_LE(counter.updates, 32);
    // The world outlives the run, so neither phase may still be set after it.
    EXPECT_FALSE(world.inputPhase);
    EXPECT_FALSE(world.renderPhase);
}

TEST(RenderWindowRun, WithoutADisplayItSaysSoInsteadOfOpeningAnything) {
    ScopedEnvironment video("SDL_VIDEODRIVER", nullptr);
    ScopedEnvironment x11("DISPLAY", nullptr);
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    World world;
    WindowOptions options;
    options.sound = false;
    options.quitAfterSeconds = 0.1;
    EXPECT_EQ(RunWindow(world, options), noDisplayExitCode);
    EXPECT_NE(std::string(noDisplayMessage).find("--headless"), std::string::npos);
}

}  // namespace
