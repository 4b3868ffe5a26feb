/*
 * Steps small worlds at a fixed frame length to check particle bursts, motion trails and scale
 * animations against the world's clock. Bursts and clips are asked for their state at a given
 * time, while a trail gathers points as the world steps, so its tests move the object before each
 * step and then look at what was kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animation.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"

namespace {

constexpr double frame = 1.0 / 60.0;

TEST(RenderParticleEffect, ABurstReplaysExactlyAndEndsAfterItsDuration) {
    World world;
    GameObject& object = world.CreateObject("HitEffect");
    object.transform().localPosition = {1.f, 2.f, 3.f};
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.gravity = 9.81f;
    EXPECT_FALSE(effect.isPlaying());
    effect.Play();
    // The burst began at (1, 2, 3), about 12 units from here, so particles that followed the
    // object would fail the distance check below.
    object.transform().localPosition = {9.f, 9.f, 9.f};  // particles stay where the burst was
    for (int i = 0; i < 6; ++i) world.Step(frame);
    EXPECT_TRUE(effect.isPlaying());
    const double now = world.time.timeAsDouble();
    const ParticleEffect::Particle first = effect.ParticleAt(0, now);
    EXPECT_EQ(first.position, effect.ParticleAt(0, now).position);
    // Six frames make 0.1 s. Gravity adds about 0.5 × 9.81 × 0.01 = 0.05 to the path in that time,
    // which the extra 0.1 covers.
    EXPECT_LT(glm::distance(first.position, glm::vec3(1.f, 2.f, 3.f)), effect.speed * 0.1f + 0.1f);
    EXPECT_NE(effect.ParticleAt(1, now).position, first.position);
    // With the first six this makes 30 frames, or 0.5 s, by which time the burst must be over at
    // its default duration.
    for (int i = 0; i < 24; ++i) world.Step(frame);
    EXPECT_FALSE(effect.isPlaying());
}

TEST(RenderParticleEffect, AStoppedClockFreezesTheBurst) {
    World world;
    auto& effect = world.CreateObject("Coins").AddComponent<ParticleEffect>();
    effect.Play();
    world.Step(frame);
    world.time.timeScale = 0.f;
    const glm::vec3 before = effect.ParticleAt(3, world.time.timeAsDouble()).position;
    // These 30 steps would end a running burst, as in the test above; with the time scale at 0
    // they must neither move a particle nor finish it.
    for (int i = 0; i < 30; ++i) world.Step(frame);
    EXPECT_EQ(effect.ParticleAt(3, world.time.timeAsDouble()).position, before);
    EXPECT_TRUE(effect.isPlaying());
}

TEST(RenderParticleEffect, ATwinkleFlickersEachParticleOnItsOwnAndASteadyBurstNever) {
    World world;
    auto& effect = world.CreateObject("Sparkle").AddComponent<ParticleEffect>();
    effect.count = 8;
    effect.Play();
    // Samples the 8 particles on each of 20 frames, giving 160 values ordered by frame. The last
    // two are therefore particles 6 and 7 at the same moment.
    const auto brightnesses = [&] {
        std::vector<float> seen;
        for (int frames = 0; frames < 20; ++frames) {
            world.Step(frame);
            for (int i = 0; i < effect.count; ++i)
                seen.push_back(effect.ParticleAt(i, world.time.timeAsDouble()).brightness);
        }
        return seen;
    };
    for (float b : brightnesses()) EXPECT_EQ(b, 1.f);
    effect.twinkle = 1.f;
    // Played again so that the second sampling starts from a new burst and not from the remains of
    // the first.
    effect.Play();
    const std::vector<float> twinkling = brightnesses();
    const auto [dimmest, brightest] = std::minmax_element(twinkling.begin(), twinkling.end());
    EXPECT_GE(*dimmest, 0.f);
    EXPECT_LE(*brightest, 1.f);
    EXPECT_LT(*dimmest, 0.2f);
    EXPECT_GT(*brightest, 0.8f);
    // At one moment the particles stand at different points of their flicker.
    EXPECT_NE(twinkling[twinkling.size() - 1], twinkling[twinkling.size() - 2]);
}

TEST(RenderTrail, KeepsOnlyTheLastSecondsOfPathAndStartsAfreshWhenEnabled) {
    World world;
    GameObject& ball = world.CreateObject("Ball");
    auto& trail = ball.AddComponent<TrailRenderer>();
    trail.time = 0.1f;
    // 30 frames last 0.5 s, five times the trail's time, so points must have been dropped by the
    // end.
    for (int i = 0; i < 30; ++i) {
        ball.transform().localPosition.x += 0.5f;
        world.Step(frame);
    }
    ASSERT_FALSE(trail.points().empty());
    EXPECT_LE(trail.points().size(), 8u);  // 0.1 s at 60 frames a second, and the newest
    EXPECT_GE(world.time.time() - trail.points().front().time, 0.f);
    EXPECT_LE(world.time.time() - trail.points().front().time, 0.1f + 1e-4f);
    trail.SetEnabled(false);
    EXPECT_TRUE(trail.points().empty());
    trail.SetEnabled(true);
    // One step after enabling leaves one point, so the new path is never joined to the old one by
    // a long jump.
    world.Step(frame);
    EXPECT_EQ(trail.points().size(), 1u);
}

// A fast ball would draw a spike across the screen if only age cut its streak; a slow one keeps
// the few points its age leaves.
TEST(RenderTrail, AStreakEndsAtItsLengthOrAtItsAgeWhicheverComesFirst) {
    struct Case {
        const char* name;
        float stepPerFrame;
        float maxLength;
        float expectedLength;
    };
    // The expected length is the smaller of the limit and the path covered in 0.1 s. The fast ball
    // covers 6 × 0.5 = 3, cut to 1; the slow one 6 × 0.06 = 0.36, under the limit. A limit of 0
    // means none, so the full 3 remains.
    const Case cases[] = {
        {"fast, cut by length", 0.5f, 1.f, 1.f},
        {"slow, cut by age", 0.06f, 1.f, 0.36f},  // 0.1 s: six steps behind the head
        {"no length limit", 0.5f, 0.f, 3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject& ball = world.CreateObject("Ball");
        auto& trail = ball.AddComponent<TrailRenderer>();
        trail.time = 0.1f;
        trail.maxLength = c.maxLength;
        for (int i = 0; i < 30; ++i) {
            ball.transform().localPosition.x += c.stepPerFrame;
            world.Step(frame);
        }
        const glm::vec3 head = ball.transform().position();
        // The streak runs from the head back to the tail, with fade rising from 0 to at most 1.
        const auto streak = trail.Streak(head, world.time.time());
        ASSERT_GE(streak.size(), 2u);
        EXPECT_EQ(streak.front().position, head);
        EXPECT_EQ(streak.front().fade, 0.f);
        float length = 0.f;
        for (std::size_t i = 1; i < streak.size(); ++i) {
            length += glm::distance(streak[i - 1].position, streak[i].position);
            EXPECT_GE(streak[i].fade, streak[i - 1].fade);
        }
        EXPECT_NEAR(length, c.expectedLength, 1e-3f);
        EXPECT_LE(streak.back().fade, 1.f);
    }
}

// Two seconds of path at 60 frames a second is far more than a ball's trail holds in place: the
// record grows and keeps every point, oldest first, and still drops the old ones.
TEST(RenderTrail, ALongTrailKeepsEveryPointInOrder) {
    World world;
    GameObject& cube = world.CreateObject("Cube");
    auto& trail = cube.AddComponent<TrailRenderer>();
    trail.time = 2.f;
    for (int i = 0; i < 200; ++i) {
        cube.transform().localPosition.y -= 0.1f;
        world.Step(frame);
    }
    ASSERT_GE(trail.points().size(), 100u);
    // 2 s holds 120 steps and so 121 points; one more is allowed for rounding. The run lasts 200
    // frames, so the oldest must have gone.
    EXPECT_LE(trail.points().size(), 122u);
    // Starts above the cube's first height, so the first comparison holds. Strictly falling
    // heights then show that the points are in order with no duplicates.
    float previousY = 1.f;
    for (const TrailRenderer::Point& p : trail.points()) {
        EXPECT_LT(p.position.y, previousY);
        previousY = p.position.y;
    }
    EXPECT_FLOAT_EQ(trail.points().back().position.y, cube.transform().position().y);
    EXPECT_LE(world.time.time() - trail.points().front().time, 2.f + 1e-4f);
}

TEST(RenderTrail, AWorldNeverDrawnRecordsNoPath) {
    World world;
    world.framesDrawn = false;
    GameObject& ball = world.CreateObject("Ball");
    auto& trail = ball.AddComponent<TrailRenderer>();
    for (int i = 0; i < 10; ++i) {
        ball.transform().localPosition.x += 0.5f;
        world.Step(frame);
    }
    EXPECT_TRUE(trail.points().empty());
}

// A world drawn again keeps a trail's path from then on, just as one drawn all along does.
TEST(RenderTrail, AWorldDrawnAgainRecordsAsOneDrawnAllAlong) {
    World undrawn;
    World drawn;
    undrawn.framesDrawn = false;
    std::vector<TrailRenderer*> trails;
    std::vector<GameObject*> balls;
    for (World* world : {&undrawn, &drawn}) {
        GameObject& ball = world->CreateObject("Ball");
        auto& trail = ball.AddComponent<TrailRenderer>();
        // 0.05 s is three frames. The undrawn world misses its first five frames but draws the
        // following fifteen, so by the end everything it missed is too old for the other trail as
        // well.
        trail.time = 0.05f;
        balls.push_back(&ball);
        trails.push_back(&trail);
    }
    for (int i = 0; i < 20; ++i) {
        if (i == 5) undrawn.framesDrawn = true;
        for (std::size_t w = 0; w < 2; ++w) {
            balls[w]->transform().localPosition.x += 0.5f;
            (w == 0 ? undrawn : drawn).Step(frame);
        }
    }
    // Stops the test on a mismatch, since the loop below indexes both trails by the size of the
    // first.
    ASSERT_EQ(trails[0]->points().size(), trails[1]->points().size());
    for (std::size_t i = 0; i < trails[0]->points().size(); ++i)
        EXPECT_EQ(trails[0]->points()[i].position, trails[1]->points()[i].position);
}

TEST(RenderAnimation, AClipScalesItsObjectOverItsLengthAndAnUnknownOneNotAtAll) {
    World world;
    // The clip lasts 0.5 s and maps progress to scale: 0.25 s after the start progress is 0.5,
    // giving 1.5 on each axis.
    world.animationClips.Add("Grow",
                             {0.5f, [](float progress) { return glm::vec3(1.f + progress); }});
    auto& clip = world.CreateObject("Ball").AddComponent<Animation>();
    EXPECT_EQ(clip.ScaleAt(0.0), glm::vec3(1.f));
    clip.Play("Grow");
    const double start = clip.playedAt;
    EXPECT_EQ(clip.ScaleAt(start), glm::vec3(1.f));
    EXPECT_FLOAT_EQ(clip.ScaleAt(start + 0.25).y, 1.5f);
    EXPECT_EQ(clip.ScaleAt(start - 0.1), glm::vec3(1.f));
    // At its end the clip no longer applies: the scale is back to 1, not the 2 its function gives
    // at full progress.
    EXPECT_EQ(clip.ScaleAt(start + 0.5), glm::vec3(1.f));
    // An unknown name is still stored, but the scale stays 1 even at a time when Grow would give
    // 1.5.
    clip.Play("Spin");
    EXPECT_EQ(clip.clip, "Spin");
    EXPECT_EQ(clip.ScaleAt(start + 0.25), glm::vec3(1.f));
}

}  // namespace
