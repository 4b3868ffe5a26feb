/*
 * Drives the world's tweens frame by frame and checks the values they write, when they complete
 * and how they are stopped. A tween is made through the manager, set up by chained calls and then
 * advanced by each world step, which writes to its target and runs its callbacks. Values on the
 * way are compared within a tolerance, but end values exactly, because a finished tween must land
 * on its end and not merely near it. Most expected frame counts are the duration times 60. Tests
 * that go through a table of cases on tweened objects build a new world for each case, so no tween
 * or clock carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/World.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

constexpr double frame = 1.0 / 60.0;
// Tolerance for values read midway, where summed frame times and the ease bring rounding; it is
// not meant for landings.
constexpr float near = 1e-4f;

// Runs one action in its first Update: a tween made in the middle of a frame.
class ActOnce : public Component {
public:
    std::function<void()> action;
    void Update() override {
        // The action is moved out and the member emptied before the call, so later updates find
        // nothing to run, even if the action itself stores a new one.
        if (action) std::exchange(action, {})();
    }
};

// The suites below are aliases of this one class and differ just in the name they report under.
// Each test gets its own instance, so the world and the completion count start fresh.
class TweenFixture : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(frame);
    }
    Transform& Object(const std::string& name = "object") {
        return world.CreateObject(name).transform();
    }

    World world;
    // A reference into the world above, which therefore has to be declared first.
    TweenManager& tweens = world.tweens;
    int completions = 0;
    // Tweens may hold copies of this function; every copy still raises the same counter, because
    // it captures the fixture's pointer.
    std::function<void()> countCompletion = [this] { ++completions; };
};

using TweenTiming = TweenFixture;
using TweenKill = TweenFixture;
using TweenShapes = TweenFixture;
using TweenTargets = TweenFixture;

}  // namespace

TEST(TweenEase, CurvesKeepTheirEndsAndBendTheRightWay) {
    struct Case {
        Ease ease;
        float atHalf;
        float atQuarter;
    };
    // The sine curves cover a quarter turn, so InSine at one half is 1 - cos(45 degrees), about
    // 0.293. OutQuad at one quarter is 1 - 0.75 * 0.75 = 0.4375.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.25f},
        {Ease::InSine, 1.f - std::cos(0.25f * 3.14159265f), 1.f - std::cos(0.125f * 3.14159265f)},
        {Ease::OutSine, std::sin(0.25f * 3.14159265f), std::sin(0.125f * 3.14159265f)},
        {Ease::InOutSine, 0.5f, (1.f - std::cos(0.25f * 3.14159265f)) / 2.f},
        {Ease::InQuad, 0.25f, 0.0625f},
        {Ease::OutQuad, 0.75f, 0.4375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly: a curve that gave 0.9999999 at 1 would keep a tween from
        // landing on its end value.
        EXPECT_EQ(EaseValue(c.ease, 0.f), 0.f);
        EXPECT_EQ(EaseValue(c.ease, 1.f), 1.f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.atQuarter, 1e-6f);
    }
}

TEST_F(TweenTiming, LandsExactlyOnItsEndInTheFrameItsDurationIsReached) {
    Transform& t = Object();
    Tween move =
        tweens.Move(t, {3.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear).OnComplete(countCompletion);
    // The move lasts 30 frames: frame 15 is halfway at 1.5, frame 29 is still short of the end,
    // and frame 30 both lands and completes.
    Frames(15);
    EXPECT_NEAR(t.position().x, 1.5f, near);
    Frames(14);
    EXPECT_LT(t.position().x, 3.f);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(t.position().x, 3.f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsActive());
    // Further frames must not complete it again, and the manager must have let go of it.
    Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
    Transform& t = Object();
    tweens.Move(t, {4.f, 0.f, 0.f}, 1.f);
    Frames(30);
    // At half time OutQuad is 1 - 0.5 * 0.5 = 0.75, and 0.75 of 4 is 3; a linear tween would stand
    // at 2.
    EXPECT_NEAR(t.position().x, 3.f, near);
}

TEST_F(TweenTiming, TweenMadeMidFrameTakesItsFirstStepInTheNextFrame) {
    Transform& t = Object();
    Frames(1);
    t.gameObject().AddComponent<ActOnce>().action = [&] {
        // Two frames long, so the frame that makes it shows 0, the next 0.5 and the one after that
        // 1. Stepping it in its own first frame would make it end a frame early.
        tweens.Move(t, {1.f, 0.f, 0.f}, 2.f / 60.f).SetEase(Ease::Linear);
    };
    Frames(1);  // Start, then the Update that makes the tween
    EXPECT_EQ(t.position().x, 0.f);
    Frames(1);
    EXPECT_NEAR(t.position().x, 0.5f, near);
    Frames(1);
    EXPECT_EQ(t.position().x, 1.f);
}

TEST_F(TweenTiming, TweenChainedOnCompletionStartsFromWhereTheFirstLanded) {
    // A combo label: up to 1.25 in 0.05 s, then back to 1 in 0.05 s.
    Transform& label = Object("label");
    // The second tween is made inside the first one's completion, in frame 3, and must begin at
    // 1.25. Its first step is in frame 4, to about 1.167, and it lands in frame 6.
    tweens.Scale(label, 1.25f, 0.05f).SetEase(Ease::Linear).OnComplete([&] {
        tweens.Scale(label, 1.f, 0.05f).SetEase(Ease::Linear).OnComplete(countCompletion);
    });
    Frames(3);
    EXPECT_EQ(label.localScale, glm::vec3(1.25f));
    Frames(1);
    EXPECT_LT(label.localScale.x, 1.25f);
    EXPECT_GT(label.localScale.x, 1.f);
    Frames(2);
    EXPECT_EQ(label.localScale, glm::vec3(1.f));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, GameTimeFollowsTheTimeScaleRealTimeDoesNot) {
    struct Case {
        bool realTime;
        float timeScale;
        float xAfterHalfASecond;
    };
    const Case cases[] = {
        {false, 0.f, 0.f},
        {true, 0.f, 3.f},
        {false, 0.5f, 1.5f},
        {true, 0.5f, 3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "realTime " << c.realTime << " scale " << c.timeScale);
        World w;
        Transform& t = w.CreateObject("o").transform();
        w.time.timeScale = c.timeScale;
        w.tweens.Move(t, {3.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear).SetRealTime(c.realTime);
        // Thirty frames are 0.5 s of real time. At scale 0.5 the game clock gains 0.25 s, half the
        // duration, so x is 1.5; in real time the tween finishes at 3 whatever the scale.
        for (int i = 0; i < 30; ++i) w.Step(frame);
        EXPECT_NEAR(t.position().x, c.xAfterHalfASecond, near);
    }
}

TEST_F(TweenTiming, LoopsRestartFromTheStartAndCountPlays) {
    // Starting at -1, outside the range of 0 to 1, tells a value that was never written from one
    // that was.
    float counted = -1.f;
    float endless = -1.f;
    int endlessCompletions = 0;
    tweens.Float(0.f, 1.f, 0.5f, [&](float v) { counted = v; })
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnComplete(countCompletion);
    Tween forever = tweens.Float(0.f, 1.f, 0.5f, [&](float v) { endless = v; })
                        .SetEase(Ease::Linear)
                        .SetLoops(-1)
                        .OnComplete([&] { ++endlessCompletions; });
    // Each play takes 30 frames, so frame 45 is the middle of the second play, and a restarted
    // value reads 0.5 rather than 1.5.
    Frames(45);
    EXPECT_NEAR(counted, 0.5f, near);
    // Frame 89 is one short of three full plays. The ends of the first two must not have counted
    // as completions.
    Frames(44);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(counted, 1.f);
    EXPECT_EQ(completions, 1);
    // That makes 315 frames in all, or 10.5 plays, so the endless tween is halfway again and has
    // not completed once.
    Frames(225);
    EXPECT_NEAR(endless, 0.5f, near);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_EQ(endlessCompletions, 0);
}

TEST_F(TweenTiming, PausedTweenHoldsItsValueAndClock) {
    Transform& t = Object();
    Tween move =
        tweens.Move(t, {1.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear).OnComplete(countCompletion);
    Frames(15);
    move.Pause();
    const float held = t.position().x;
    // The pause is longer than the whole tween, so a clock that kept running would complete it
    // here.
    Frames(60);
    EXPECT_EQ(t.position().x, held);
    EXPECT_TRUE(move.IsActive());
    move.Play();
    // Half the duration was left at the pause, so it takes 15 more frames: 14 are not enough and
    // the next one lands.
    Frames(14);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(t.position().x, 1.f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, RelativeSpeedBasedFallTakesDistanceOverSpeed) {
    // A bottom ball's fall: 10 units down at 8 units per second, from wherever its jump ended.
    Transform& ball = Object("ball");
    ball.SetPosition({1.f, 2.f, 3.f});
    tweens.MoveY(ball, -10.f, 8.f)
        .SetRelative()
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete(countCompletion);
    // With SetSpeedBased the last argument is a speed: 10 units at 8 per second take 1.25 s, or 75
    // frames. The end is relative, 2 - 10 = -8, and x and z keep their values.
    Frames(74);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ball.position(), glm::vec3(1.f, -8.f, 3.f));
}

TEST_F(TweenKill, KillStopsWhereItStandsOrLandsOnTheEnd) {
    struct Case {
        bool complete;
        bool landsOnEnd;
        int completions;
    };
    for (const Case c : {Case{false, false, 0}, Case{true, true, 1}}) {
        SCOPED_TRACE(c.complete);
        World w;
        Transform& t = w.CreateObject("o").transform();
        int done = 0;
        Tween move = w.tweens.Move(t, {2.f, 0.f, 0.f}, 1.f).OnComplete([&] { ++done; });
        for (int i = 0; i < 10; ++i) w.Step(frame);
        const float midway = t.position().x;
        move.Kill(c.complete);
        move.Kill(c.complete);  // a second kill of a dead tween does nothing
        // Long enough to pass the tween's full second, so one that survived the kill would move on
        // or complete here.
        for (int i = 0; i < 60; ++i) w.Step(frame);
        // Without complete the object stays where the tenth frame left it and the callback is
        // skipped; with complete it jumps to 2 and the callback runs once.
        EXPECT_EQ(t.position().x, c.landsOnEnd ? 2.f : midway);
        EXPECT_EQ(done, c.completions);
        EXPECT_FALSE(move.IsActive());
    }
}

TEST_F(TweenKill, KillingACompletedOrEmptyHandleDoesNothing) {
    // The rank badge keeps its last colour tween's handle and kills it on every later change.
    Image& badge = world.CreateObject("badge").AddComponent<Image>();
    // The completion paints the badge white after the tween has landed on green. A late kill that
    // applied the end again would turn it green, which the colour check below would show.
    Tween colour = tweens.ChangeColor(badge, {0.f, 1.f, 0.f, 1.f}, 0.1f).OnComplete([&] {
        ++completions;
        badge.color = Color(1.f);
    });
    Frames(6);
    colour.Kill();
    colour.Kill(true);
    // A default handle refers to no tween, so killing it must have no effect.
    Tween().Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(badge.color, Color(1.f));
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenKill, KillFromItsOwnLastUpdateCompletesOnce) {
    float value = 0.f;
    // Declared before it is assigned so that the update callback, which captures it by reference,
    // finds the finished handle when it runs.
    Tween tween;
    tween = tweens.Float(0.f, 1.f, 3.f / 60.f, [&](float v) { value = v; })
                .OnUpdate([&] {
                    // The third frame writes exactly 1 and then runs this, before the tween has
                    // completed on its own. The kill completes it, and the frame's own ending must
                    // not do so a second time.
                    if (value == 1.f) tween.Kill(true);
                })
                .OnComplete(countCompletion);
    Frames(5);
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenKill, KillTweensOfStopsThatObjectsTweensOnly) {
    GameObject& ball = world.CreateObject("ball");
    Transform& child = Object("child");
    child.SetParent(&ball.transform());
    Transform& other = Object("other");
    Image& image = ball.AddComponent<Image>();
    tweens.Move(ball.transform(), {1.f, 0.f, 0.f}, 1.f);
    // The image is a component of the ball, so its tween counts as one of the ball's.
    tweens.Fade(image, 0.f, 1.f);
    // The child is parented to the ball but is an object of its own, so its tween must outlive the
    // kill.
    tweens.Scale(child, 2.f, 1.f);
    tweens.Move(other, {1.f, 0.f, 0.f}, 1.f);
    Frames(10);
    const glm::vec3 ballAt = ball.transform().position();
    const float alpha = image.color.a;

    // The result is the number of tweens killed, here the move and the fade. The second call finds
    // none left.
    EXPECT_EQ(tweens.KillTweensOf(ball), 2);
    EXPECT_EQ(tweens.KillTweensOf(ball), 0);
    Frames(60);
    EXPECT_EQ(ball.transform().position(), ballAt);
    EXPECT_EQ(image.color.a, alpha);
    EXPECT_EQ(child.localScale, glm::vec3(2.f));
    EXPECT_EQ(other.position().x, 1.f);
}

TEST_F(TweenKill, KillTweensOfWithCompleteLetsCallbacksStartNewOnes) {
    Transform& t = Object();
    std::vector<Tween> started;
    for (float x : {1.f, 2.f}) {
        // x is captured by value because the callback runs after the loop variable is gone.
        tweens.MoveX(t, x, 1.f).OnComplete([&, x] { started.push_back(tweens.MoveZ(t, x, 1.f)); });
    }
    // No frame has passed, so even tweens that never took a step land on their ends. The two moves
    // started by the callbacks are neither counted nor killed by this call.
    EXPECT_EQ(tweens.KillTweensOf(t.gameObject(), true), 2);
    // The tweens complete in the order they were made: x goes to 1 first and then to 2.
    EXPECT_EQ(t.position().x, 2.f);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_TRUE(started[0].IsActive());
    EXPECT_TRUE(started[1].IsActive());
}

TEST_F(TweenKill, DestroyedTargetStopsSilently) {
    GameObject& ball = world.CreateObject("ball");
    int updates = 0;
    float floatWrites = 0;
    int paused = 0;
    Tween jump = tweens.Jump(ball.transform(), {1.f, -1.f, 1.f}, 3.f, 1, 0.5f)
                     .OnUpdate([&] { ++updates; })
                     .OnComplete(countCompletion);
    // A float tween has no target to follow, so the last argument ties its life to the ball.
    tweens.Float(
        0.f, 1.f, 0.5f, [&](float) { ++floatWrites; }, &ball);
    // A paused tween is not stepped, yet it too has to go with its target, or the active count at
    // the end would not reach 0.
    tweens.Scale(ball.transform(), 2.f, 0.5f).Pause().OnComplete([&] { ++paused; });
    Frames(5);
    world.Destroy(ball);
    Frames(1);  // still there for the rest of the frame of Destroy
    // The counts are taken after the frame of the destroy, since updates within that frame are
    // still allowed.
    const int updatesThen = updates;
    const float writesThen = floatWrites;
    Frames(60);
    EXPECT_EQ(updates, updatesThen);
    EXPECT_EQ(floatWrites, writesThen);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(paused, 0);
    EXPECT_FALSE(jump.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenKill, CompletionMayDestroyItsTarget) {
    // A shattered cube's piece shrinks to nothing and is destroyed when it gets there.
    Transform& piece = Object("piece");
    tweens.Scale(piece, 0.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        // The destroy happens while the tweens are being processed, and the longer move below
        // still has the same piece as its target.
        world.Destroy(piece.gameObject());
    });
    tweens.Move(piece, {0.f, -1.f, 0.f}, 1.f);
    // The scale ends in frame 30, and one more frame leaves time for the removal. The piece is the
    // only object, so the world is then empty.
    Frames(31);
    EXPECT_EQ(world.ObjectCount(), 0u);
    // This passes frame 60, where the move would have ended had its target lived.
    Frames(40);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenShapes, JumpArcsOverTheStraightLineWhileXzFollowTheEase) {
    struct Case {
        Ease ease;
        int jumps;
        int frames;       // of 60
        float xProgress;  // through the ease
        float arc;        // part of the jump power above the straight line
    };
    // Each hop is a parabola: a quarter of the way through a single jump its height is 4 * 0.25 *
    // 0.75 = 0.75 of the power. With two jumps the same moment is the top of the first hop, and
    // halfway is the landing between them.
    const Case cases[] = {
        {Ease::Linear, 1, 30, 0.5f, 1.f},       {Ease::Linear, 1, 15, 0.25f, 0.75f},
        {Ease::Linear, 2, 15, 0.25f, 1.f},      {Ease::Linear, 2, 30, 0.5f, 0.f},
        {Ease::OutQuad, 1, 15, 0.4375f, 0.75f},
    };
    const glm::vec3 start{1.f, 2.f, 3.f};
    const glm::vec3 by{0.686396f, -1.f, -0.686396f};
    const float power = 3.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jumps << " jumps, " << c.frames << " frames");
        World w;
        Transform& ball = w.CreateObject("ball").transform();
        ball.SetPosition(start);
        w.tweens.Jump(ball, by, power, c.jumps, 1.f).SetRelative().SetEase(c.ease);
        for (int i = 0; i < c.frames; ++i) w.Step(frame);
        const float time = c.frames / 60.f;
        EXPECT_NEAR(ball.position().x, start.x + by.x * c.xProgress, near);
        EXPECT_NEAR(ball.position().z, start.z + by.z * c.xProgress, near);
        // Height follows plain time even under an ease. In the OutQuad case x has covered 0.4375
        // of its way, while y is 2 - 0.25 + 3 * 0.75 = 4.
        EXPECT_NEAR(ball.position().y, start.y + by.y * time + power * c.arc, near);
        for (int i = c.frames; i < 60; ++i) w.Step(frame);
        EXPECT_EQ(ball.position(), start + by);
    }
}

TEST_F(TweenShapes, PunchSwingsVibratoTimesShrinkingAndRestsExactlyOnTheStart) {
    struct Case {
        int vibrato;
        float elasticity;
        float duration;  // long enough that a frame falls on the first swing's peak
    };
    const Case cases[] = {{1, 1.f, 1.f}, {3, 0.f, 1.f}, {5, 1.f, 1.f}, {10, 0.5f, 2.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "vibrato " << c.vibrato << " elasticity " << c.elasticity);
        World w;
        Transform& lock = w.CreateObject("lock").transform();
        lock.localPosition = {0.f, 5.f, 0.f};
        w.tweens.PunchPosition(lock, {0.f, -0.5f, 0.f}, c.duration, c.vibrato, c.elasticity)
            .SetEase(Ease::Linear);
        std::vector<float> offsets;  // positive: toward start + amount
        for (int i = 0; i < static_cast<int>(c.duration * 60.f); ++i) {
            w.Step(frame);
            // The punch goes down by 0.5, so subtracting from the start height turns that
            // direction into positive offsets.
            offsets.push_back(5.f - lock.localPosition.y);
        }

        int swingsOut = 0;
        // Begins above the punch's size of 0.5 so that the first swing passes the check for
        // shrinking.
        float previousPeak = 1.f;
        float peak = 0.f;
        bool out = false;
        // A swing begins when the offset turns positive and is judged when it falls back to 0 or
        // below. Offsets 0.2, 0.5, 0, 0.3, 0 would give two swings with peaks 0.5 and 0.3. The
        // last swing is closed by the final frame, which rests on 0.
        for (float o : offsets) {
            if (o > 0 && !out) ++swingsOut;
            if (o <= 0 && out) {
                EXPECT_LT(peak, previousPeak);
                previousPeak = peak;
                peak = 0.f;
            }
            out = o > 0;
            peak = std::max(peak, o);
        }
        const float deepestPast = *std::min_element(offsets.begin(), offsets.end());
        EXPECT_EQ(swingsOut, c.vibrato);
        // The first swing must reach the full amount; later ones are smaller.
        EXPECT_NEAR(*std::max_element(offsets.begin(), offsets.end()), 0.5f, near);
        // With elasticity 0 the object returns to its start between swings but does not pass it;
        // any other value here swings it beyond.
        if (c.elasticity == 0.f) {
            EXPECT_EQ(deepestPast, 0.f);
        } else {
            EXPECT_LT(deepestPast, 0.f);
        }
        EXPECT_EQ(lock.localPosition, glm::vec3(0.f, 5.f, 0.f));
    }
}

TEST_F(TweenShapes, PunchesOfScaleAndRotationRestExactlyWhereTheyStarted) {
    Transform& button = Object("button");
    button.SetLocalEulerAngles({10.f, 20.f, 30.f});
    button.localScale = glm::vec3(0.7f);
    const glm::quat rotation = button.localRotation;
    // Two plays of 0.25 s end in frame 30. The second must start from the original rotation, or
    // the object would come to rest turned.
    tweens.PunchRotation(button, {0.f, 0.f, 3.f}, 0.25f, 2, 1.f).SetLoops(2);
    tweens.PunchScale(button, glm::vec3(0.02f), 0.3f, 2, 1.f).SetRealTime();
    // After 7 frames, about 0.117 s, both punches are still under way, so neither value may be at
    // rest.
    Frames(7);
    EXPECT_NE(button.localRotation, rotation);
    EXPECT_NE(button.localScale, glm::vec3(0.7f));
    Frames(23);
    EXPECT_EQ(button.localRotation, rotation);
    EXPECT_EQ(button.localScale, glm::vec3(0.7f));
}

TEST_F(TweenShapes, RotationTurnsTheShortWayOrThroughTheWholeAmount) {
    struct Case {
        RotateMode mode;
        float startZ;
        float endZ;
        float halfwayZ;  // as the transform reads it back, 0..360
    };
    // Beyond360 turns through the whole amount: half of 1000 is 500, which reads back as 140.
    // Shortest goes from 0 to 350 by turning back 10 degrees, so halfway is -5, read as 355.
    const Case cases[] = {
        {RotateMode::Beyond360, 0.f, 1000.f, 140.f},
        {RotateMode::Beyond360, 0.f, 350.f, 175.f},
        {RotateMode::Shortest, 0.f, 350.f, 355.f},
        {RotateMode::Shortest, 10.f, -10.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startZ << " to " << c.endZ);
        World w;
        Transform& wheel = w.CreateObject("wheel").transform();
        wheel.SetLocalEulerAngles({0.f, 0.f, c.startZ});
        std::vector<float> seen;
        w.tweens.LocalRotate(wheel, {0.f, 0.f, c.endZ}, 1.f, c.mode)
            .SetEase(Ease::Linear)
            .OnUpdate([&] { seen.push_back(wheel.localEulerAngles().z); });
        for (int i = 0; i < 30; ++i) w.Step(frame);
        const float halfway = wheel.localEulerAngles().z;
        // Angles are compared around the circle, so 359.995 against an expected 0 differs by 0.005
        // and not by almost a full turn.
        EXPECT_NEAR(
            std::min(std::abs(halfway - c.halfwayZ), 360.f - std::abs(halfway - c.halfwayZ)), 0.f,
            1e-2f);
        for (int i = 30; i < 60; ++i) w.Step(frame);
        ASSERT_EQ(seen.size(), 60u);  // the last update sees the end angle
        // The end is brought into the range the transform reads back: 1000 becomes 280 and -10
        // becomes 350.
        EXPECT_NEAR(seen.back(), std::fmod(c.endZ + 360.f, 360.f), 1e-2f);
    }
}

TEST_F(TweenTargets, PositionMovesAreWorldOrLocalAndAxisMovesCompose) {
    Transform& pyramid = Object("pyramid");
    Transform& parent = Object("parent");
    parent.localPosition = {10.f, 0.f, 0.f};
    Transform& inWorld = Object("inWorld");
    inWorld.SetParent(&parent, false);
    Transform& inParent = Object("inParent");
    inParent.SetParent(&parent, false);
    // The parent stands at x 10, so the world move ends at world x 1, while the local move ends 1
    // away from the parent. Mixing up the two spaces would show in the result.
    tweens.Move(inWorld, {1.f, 0.f, 0.f}, 0.5f);
    tweens.LocalMove(inParent, {1.f, 0.f, 0.f}, 0.5f);
    // The pyramid rises along y and z together, both relative.
    pyramid.SetPosition({0.f, 1.f, 2.f});
    // Both tweens run on one transform at once, so each may write its own axis only. If either
    // wrote the whole position from its own start, it would undo the other's progress.
    tweens.MoveY(pyramid, 2.f, 0.4f).SetRelative().SetEase(Ease::Linear);
    tweens.MoveZ(pyramid, 1.f, 0.4f).SetRelative().SetEase(Ease::Linear);
    Frames(30);
    EXPECT_EQ(inWorld.position(), glm::vec3(1.f, 0.f, 0.f));
    EXPECT_EQ(inParent.localPosition, glm::vec3(1.f, 0.f, 0.f));
    EXPECT_EQ(pyramid.position(), glm::vec3(0.f, 3.f, 3.f));
}

TEST_F(TweenTargets, ColourFadeAndFillLandOnTheirEnds) {
    GameObject& panel = world.CreateObject("panel");
    Image& notEnoughMoney = panel.AddComponent<Image>();
    notEnoughMoney.color = {0.2f, 0.4f, 0.6f, 0.9411765f};
    Image& loading = panel.AddComponent<Image>();
    loading.fillAmount = 0.f;
    Text& name = panel.AddComponent<Text>();
    Text& rank = panel.AddComponent<Text>();
    rank.color = {1.f, 1.f, 1.f, 0.5f};

    tweens.Fade(notEnoughMoney, 0.f, 1.f).SetEase(Ease::Linear);
    tweens.Fill(loading, 0.95f, 1.f);
    tweens.ChangeColor(name, {1.f, 0.f, 0.f, 1.f}, 1.f).SetEase(Ease::Linear);
    tweens.Fade(rank, 1.f, 1.f);
    Frames(30);
    EXPECT_NEAR(notEnoughMoney.color.a, 0.9411765f / 2.f, near);
    // A fade changes alpha alone, so the other channels must keep their exact values.
    EXPECT_EQ(glm::vec3(notEnoughMoney.color), glm::vec3(0.2f, 0.4f, 0.6f));
    EXPECT_NEAR(name.color.g, 0.5f, near);
    Frames(30);
    // After 60 frames all four tweens are done, and their ends are compared exactly, whichever
    // ease they used.
    EXPECT_EQ(notEnoughMoney.color, Color(0.2f, 0.4f, 0.6f, 0.f));
    EXPECT_EQ(loading.fillAmount, 0.95f);
    EXPECT_EQ(name.color, Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(rank.color, Color(1.f));
}
