/*
 * Builds one ball object for both the player's board and the replays, which differ only in the
 * controller type and a tag. The root carries the controller and the trigger, while the trail, the
 * sphere and the hidden coin burst are children. The styling functions are separate so that other
 * builders can share the look.
 */
#include "scenes/BallPrefab.h"

#include "leaderboard/LeaderboardBallController.h"
#include "leaderboard/LeaderboardLauncherFPS.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "play/BallController.h"
#include "play/CoinBurstController.h"
#include "scenes/BoardSceneValues.h"
#include "scenes/SceneTree.h"

using Values = BoardSceneValues;

// Controller needs a blastEffect pointer. Both kinds of ball use the child indices of
// BallController, so a change to those indices reaches the replays too.
template <class Controller>
static GameObject& BuildBall(World& world) {
    GameObject& ball = world.CreateObject("Ball");
    ball.SetLayer(Values::ballLayer);
    // Scaling the root sizes the mesh child and the trigger together, so a ball touches where it
    // is seen to touch.
    ball.transform().localScale = glm::vec3(Values::ballSize);
    auto& controller = ball.AddComponent<Controller>();
    ball.AddComponent<Animation>();
    ball.AddComponent<SphereCollider>().isTrigger = true;

    auto& trail = SceneTree::AddChild(world, ball, BallController::Trail, "Trail")
                      .AddComponent<TrailRenderer>();
    BallPrefab::StyleTrail(trail);

    auto& mesh =
        SceneTree::AddChild(world, ball, BallController::Mesh, "Mesh").AddComponent<MeshRenderer>();
    mesh.shape = MeshShape::Sphere;
    mesh.material.glow = Values::ballGlow;

    GameObject& blast =
        SceneTree::AddChild(world, ball, BallController::BlastEffect, "BlastEffect");
    auto& burst = blast.AddComponent<ParticleEffect>();
    BallPrefab::StyleCoinBurst(burst);
    burst.playOnAwake = true;  // it bursts when the ball shows it
    auto& ring = blast.AddComponent<AudioSource>();
    ring.clip = Values::coinBurstClip;
    ring.playOnAwake = true;  // and rings as it bursts
    blast.AddComponent<CoinBurstController>();
    // Left active, the burst would play and ring with each new ball, since both components play on
    // awake.
    blast.SetActive(false);
    controller.blastEffect = &blast;
    return ball;
}

void BallPrefab::StyleTrail(TrailRenderer& trail) {
    trail.time = Values::ballTrailTime;
    trail.maxLength = Values::ballTrailLength;
    trail.width = Values::ballTrailWidth;
    trail.color = Values::ballTrailColor;
}

// Sets the look only: when the burst plays is left to the caller, as BuildBall does with
// playOnAwake.
void BallPrefab::StyleCoinBurst(ParticleEffect& burst) {
    burst.color = Values::coinColor;
    burst.count = Values::coinBurstCount;
    burst.duration = Values::coinBurstDuration;
    burst.speed = Values::coinBurstSpeed;
    burst.size = Values::coinBurstSize;
    burst.gravity = Values::coinBurstGravity;
    burst.spread = Values::coinBurstSpread;
    burst.twinkle = Values::coinBurstTwinkle;
    burst.shape = ParticleShape::Sparkle;
}

Prefab BallPrefab::Create() { return Prefab(BuildBall<BallController>); }

// The tag is added after the shared build, so balls from Create never carry it and a search by tag
// finds replay balls alone.
Prefab BallPrefab::CreateLeaderboard() {
    return Prefab([](World& world) -> GameObject& {
        GameObject& ball = BuildBall<LeaderboardBallController>(world);
        ball.tag = LeaderboardLauncherFPS::ballTag;
        return ball;
    });
}
