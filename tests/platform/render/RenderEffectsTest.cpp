#include <gtest/gtest.h>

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
    object.transform().localPosition = {9.f, 9.f, 9.f};  // particles stay where the burst was
    for (int i = 0; i < 6; ++i) world.Step(frame);
    EXPECT_TRUE(effect.isPlaying());
    const double now = world.time.timeAsDouble();
    const ParticleEffect::Particle first = effect.ParticleAt(0, now);
    EXPECT_EQ(first.position, effect.ParticleAt(0, now).position);
    EXPECT_LT(glm::distance(first.position, glm::vec3(1.f, 2.f, 3.f)), effect.speed * 0.1f + 0.1f);
    EXPECT_NE(effect.ParticleAt(1, now).position, first.position);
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
    for (int i = 0; i < 30; ++i) world.Step(frame);
    EXPECT_EQ(effect.ParticleAt(3, world.time.timeAsDouble()).position, before);
    EXPECT_TRUE(effect.isPlaying());
}

TEST(RenderTrail, KeepsOnlyTheLastSecondsOfPathAndStartsAfreshWhenEnabled) {
    World world;
    GameObject& ball = world.CreateObject("Ball");
    auto& trail = ball.AddComponent<TrailRenderer>();
    trail.time = 0.1f;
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
    world.Step(frame);
    EXPECT_EQ(trail.points().size(), 1u);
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
    EXPECT_LE(trail.points().size(), 122u);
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

TEST(RenderAnimation, AClipScalesItsObjectOverItsLengthAndAnUnknownOneNotAtAll) {
    World world;
    world.animationClips.Add("Grow",
                             {0.5f, [](float progress) { return glm::vec3(1.f + progress); }});
    auto& clip = world.CreateObject("Ball").AddComponent<Animation>();
    EXPECT_EQ(clip.ScaleAt(0.0), glm::vec3(1.f));
    clip.Play("Grow");
    const double start = clip.playedAt;
    EXPECT_EQ(clip.ScaleAt(start), glm::vec3(1.f));
    EXPECT_FLOAT_EQ(clip.ScaleAt(start + 0.25).y, 1.5f);
    EXPECT_EQ(clip.ScaleAt(start - 0.1), glm::vec3(1.f));
    EXPECT_EQ(clip.ScaleAt(start + 0.5), glm::vec3(1.f));
    clip.Play("Spin");
    EXPECT_EQ(clip.clip, "Spin");
    EXPECT_EQ(clip.ScaleAt(start + 0.25), glm::vec3(1.f));
}

}  // namespace
