#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

static constexpr int ballLayer = 9;
static constexpr int cubeLayer = 8;
static constexpr int pyramidRows = 7;

// Seven rows of cubes turned 45° about Y, row r holding r + 1, like the board.
static void BuildPyramid(World& world) {
    for (int row = 0; row < pyramidRows; ++row) {
        for (int i = 0; i <= row; ++i) {
            GameObject& cube = world.CreateObject("cube");
            cube.SetLayer(cubeLayer);
            cube.transform().localPosition = {(i - row * 0.5f) * 1.5f, -row * 1.2f, 0.f};
            cube.transform().SetEulerAngles({0.f, 45.f, 0.f});
            cube.AddComponent<BoxCollider>().isTrigger = true;
        }
    }
}

// Balls live under one parent, as the game keeps them, spread over the pyramid's volume.
static std::vector<Transform*> ScatterBalls(World& world, int count) {
    GameObject& parent = world.CreateObject("balls");
    std::mt19937 random(1);
    std::uniform_real_distribution<float> x(-5.5f, 5.5f), y(-8.f, 1.f), z(-0.8f, 0.8f);
    std::vector<Transform*> balls;
    for (int i = 0; i < count; ++i) {
        GameObject& ball = world.CreateObject("ball", &parent.transform());
        ball.SetLayer(ballLayer);
        ball.transform().localPosition = {x(random), y(random), z(random)};
        auto& collider = ball.AddComponent<SphereCollider>();
        collider.radius = 0.15f;
        collider.isTrigger = true;
        balls.push_back(&ball.transform());
    }
    return balls;
}

// Every ball drifts down a little each step at its own speed, wrapping round to the top, so
// overlaps keep starting and ending. Only the step is timed, not the drifting.
static void PhysicsStep(benchmark::State& state) {
    World world;
    world.physics.SetLayersMeet(ballLayer, ballLayer, false);
    BuildPyramid(world);
    std::vector<Transform*> balls = ScatterBalls(world, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            glm::vec3& p = balls[i]->localPosition;
            p.y -= 0.05f + 0.0001f * static_cast<float>(i % 97);
            if (p.y < -8.f) p.y += 9.f;
        }
        const auto start = std::chrono::steady_clock::now();
        world.physics.Step(1.f / 60.f);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The machine may be shared: the fastest of the repetitions is the figure least disturbed.
BENCHMARK(PhysicsStep)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });

BENCHMARK_MAIN();
