// One frame of the loop with N balls, each moved by a jump tween and carrying a trigger sphere,
// against the 28 trigger boxes of a 7-row pyramid.
#include <benchmark/benchmark.h>

#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr int cubeLayer = 8;
constexpr int ballLayer = 9;

class ContactCounter : public Component {
public:
    static inline long contacts = 0;
    void OnTriggerEnter(Collider&) override { ++contacts; }
};

glm::vec3 CubePosition(int r, int c) {
    return {1.372792f * (c - r / 2.f), 6.61f - 0.970711f * (r + 1), 11.09f - 0.686396f * (r + 1)};
}

void BuildPyramid(World& world) {
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c <= r; ++c) {
            GameObject& cube = world.CreateObject("cube");
            cube.SetLayer(cubeLayer);
            cube.transform().localPosition = CubePosition(r, c);
            cube.transform().SetLocalEulerAngles({0, 45, 0});
            cube.AddComponent<BoxCollider>().isTrigger = true;
        }
    }
}

void AddBalls(World& world, int count) {
    for (int i = 0; i < count; ++i) {
        const int r = i % 6, c = (i / 6) % (r + 1);
        GameObject& ball = world.CreateObject("ball");
        ball.SetLayer(ballLayer);
        ball.transform().localPosition = CubePosition(r, c) + glm::vec3(0, 1, 0);
        auto& sphere = ball.AddComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.15f;
        ball.AddComponent<ContactCounter>();
        const float duration = 0.3f + 0.001f * (i % 100);  // so balls don't move in lockstep
        world.tweens.Jump(ball.transform(), CubePosition(r + 1, c + (i & 1)), 0.5f, 1, duration)
            .SetLoops(-1)
            .SetEase(Ease::Linear);
    }
}

void BM_Frame(benchmark::State& state) {
    World world;
    world.physics.SetLayersMeet(ballLayer, ballLayer, false);
    BuildPyramid(world);
    AddBalls(world, static_cast<int>(state.range(0)));
    world.Step(1.0 / 60);  // Start hooks and the first registration out of the way
    for (auto _ : state) world.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["contactsPerFrame"] = benchmark::Counter(
        static_cast<double>(ContactCounter::contacts) / (state.iterations() + 1));
    ContactCounter::contacts = 0;
}

}  // namespace

BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
