/*
 * Checks when coroutines owned by a component start, resume and stop, by stepping a world at a
 * fixed 60 frames per second. The routines append labels to a list on their component, and the
 * tests read that list to learn how far a routine got and in which frame. Starting a routine runs
 * it up to its first wait at once; after that it moves on only as the world is stepped. The
 * world's count of routines shows whether stopped ones are really gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/World.h"

namespace {

constexpr double frame = 1.0 / 60.0;

// Runs whatever routine a test gives it and counts its steps.
class Runner : public Component {
public:
    std::vector<std::string> steps;

    // Both parameters are taken by value because they have to live in the coroutine's frame across
    // the wait; a reference to a caller's temporary would dangle by the time the label is pushed.
    Routine WaitThen(RoutineAwaiter wait, std::string label) {
        steps.push_back("before");
        co_await std::move(wait);
        steps.push_back(std::move(label));
    }

    Routine Ticker() {
        for (;;) {
            steps.push_back("tick");
            co_await WaitForNextFrame();
        }
    }

    Routine HideSelfThenContinue() {
        // This runs inside the routine's own first stretch, so its object goes inactive while the
        // routine is still executing.
        gameObject().SetActive(false);
        co_await WaitForNextFrame();
        steps.push_back("never");
    }
};

struct Fixture {
    // The world is declared before the runner because the runner is created from it.
    World world;
    Runner& runner = world.CreateObject("runner").AddComponent<Runner>();

    // Frames run until the routine's label shows up, or -1 after 200 frames.
    int FramesUntil(const std::string& label) {
        for (int f = 1; f <= 200; ++f) {
            world.Step(frame);
            // Only the newest label is compared, so a label counts when nothing was pushed after
            // it. The result is 1 for the first frame stepped here.
            if (!runner.steps.empty() && runner.steps.back() == label) return f;
        }
        return -1;
    }
};

}  // namespace

TEST(Routine, RunsToFirstWaitInTheSameFrame) {
    Fixture f;
    f.runner.StartCoroutine(f.runner.WaitThen(WaitForNextFrame(), "after"));
    EXPECT_EQ(f.runner.steps, (std::vector<std::string>{"before"}));
    EXPECT_EQ(f.FramesUntil("after"), 1);
}

TEST(Routine, TimedWaitsResumeOnFirstFrameAtOrAfterTheirTime) {
    struct Case {
        double seconds;
        int frames;  // at 60 frames per second
    };
    // 0.055 s is past 3 frames (0.05 s), so the fourth; 0.05 s exactly is the third.
    for (Case c : {Case{0.055, 4}, Case{0.05, 3}, Case{0.2, 12}, Case{0.0, 1}, Case{1.0, 60}}) {
        // The frame count is the wait times 60, rounded up and at least 1: 0.055 s gives 3.3, so
        // 4, and a wait of 0 s still costs one frame.
        Fixture game;
        game.runner.StartCoroutine(game.runner.WaitThen(WaitForSeconds(c.seconds), "done"));
        EXPECT_EQ(game.FramesUntil("done"), c.frames) << c.seconds << " s of game time";
        Fixture real;
        real.runner.StartCoroutine(real.runner.WaitThen(WaitForSecondsRealtime(c.seconds), "done"));
        EXPECT_EQ(real.FramesUntil("done"), c.frames) << c.seconds << " s of real time";
    }
}

TEST(Routine, GameTimeStandsStillAtTimeScaleZeroRealTimeDoesNot) {
    Fixture f;
    f.world.time.timeScale = 0.f;
    f.runner.StartCoroutine(f.runner.WaitThen(WaitForSeconds(0.1), "game"));
    Runner& other = f.world.CreateObject("other").AddComponent<Runner>();
    other.StartCoroutine(other.WaitThen(WaitForSecondsRealtime(0.1), "real"));
    // Thirty frames are half a second of real time, well past the 0.1 s wait, while the game clock
    // gains nothing.
    for (int i = 0; i < 30; ++i) f.world.Step(frame);
    EXPECT_EQ(f.runner.steps.back(), "before");
    EXPECT_EQ(other.steps.back(), "real");
    f.world.time.timeScale = 1.f;
    // All six frames of the 0.1 s are still to come, since none of the frozen time was counted.
    EXPECT_EQ(f.FramesUntil("game"), 6);
}

TEST(Routine, WaitUntilChecksFromTheNextFrame) {
    Fixture f;
    bool ready = true;
    // The condition already holds, yet the routine must still suspend and finish one frame later.
    f.runner.StartCoroutine(f.runner.WaitThen(WaitUntil([&] { return ready; }), "done"));
    EXPECT_EQ(f.runner.steps.back(), "before");
    EXPECT_EQ(f.FramesUntil("done"), 1);
}

TEST(Routine, HidingOrDestroyingTheObjectStopsItsRoutines) {
    for (bool destroy : {false, true}) {
        Fixture f;
        f.runner.StartCoroutine(f.runner.Ticker());
        f.world.Step(frame);
        // Two ticks by now: one from the start itself and one from the step.
        const std::size_t ticks = f.runner.steps.size();
        if (destroy)
            f.world.Destroy(f.runner.gameObject());
        else
            f.runner.gameObject().SetActive(false);
        // A destroyed object's routines run on until the frame of Destroy ends.
        f.world.Step(frame);
        f.world.Step(frame);
        EXPECT_EQ(f.world.routines.Count(), 0u) << (destroy ? "destroyed" : "hidden");
        // The runner may be read again only if it was hidden; after a destroy its reference is no
        // longer valid.
        if (!destroy) {
            f.runner.gameObject().SetActive(true);
            f.world.Step(frame);
            EXPECT_EQ(f.runner.steps.size(), ticks);  // it does not come back by itself
        }
    }
}

TEST(Routine, RoutineThatHidesItsOwnObjectStopsSafely) {
    Fixture f;
    f.runner.StartCoroutine(f.runner.HideSelfThenContinue());
    for (int i = 0; i < 3; ++i) f.world.Step(frame);
    EXPECT_TRUE(f.runner.steps.empty());
    EXPECT_EQ(f.world.routines.Count(), 0u);
}

TEST(Routine, RefusedOnInactiveObjectAndStoppableByHandle) {
    Fixture f;
    f.runner.gameObject().SetActive(false);
    RoutineHandle refused = f.runner.StartCoroutine(f.runner.Ticker());
    EXPECT_FALSE(refused.IsRunning());
    // Not even the first tick was pushed, so calling Ticker runs none of its body; an accepted
    // start does that.
    EXPECT_TRUE(f.runner.steps.empty());

    f.runner.gameObject().SetActive(true);
    RoutineHandle ticker = f.runner.StartCoroutine(f.runner.Ticker());
    EXPECT_TRUE(ticker.IsRunning());
    f.runner.StopCoroutine(ticker);
    EXPECT_FALSE(ticker.IsRunning());
    f.world.Step(frame);
    // The single tick comes from the start; the stop took effect before the next frame could add
    // another.
    EXPECT_EQ(f.runner.steps.size(), 1u);
}

TEST(Routine, WaitForRoutineResumesAfterTheOtherEnds) {
    Fixture f;
    RoutineHandle inner = f.runner.StartCoroutine(f.runner.WaitThen(WaitForSeconds(0.1), "inner"));
    Runner& outer = f.world.CreateObject("outer").AddComponent<Runner>();
    outer.StartCoroutine(outer.WaitThen(WaitForRoutine(inner), "outer"));
    // The inner wait of 0.1 s ends in the sixth frame, so five frames leave both routines waiting.
    for (int i = 0; i < 5; ++i) f.world.Step(frame);
    EXPECT_EQ(outer.steps.back(), "before");
    f.world.Step(frame);
    EXPECT_EQ(f.runner.steps.back(), "inner");
    EXPECT_EQ(outer.steps.back(), "outer");  // started later, so checked after the inner ended
}
