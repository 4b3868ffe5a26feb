// One rendered frame of the board: 28 cubes with their numbers, N balls in flight, the launcher,
// drawn by the software renderer into an offscreen surface, frame after frame with every ball
// moved; and the same with every ball's trail and a coin sparkle for every fourth ball. Then the
// game's own frame (GameFrame): the real level scene with its UI, the cubes' hit effects, the
// balls' trails and sparkles, in a situation (GameSituation.h), drawn offscreen on the software
// path step after step; its counter floorMs is FrameFloor's frame of as many sprites as the frame
// has world items and UI elements, timed in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>
#include <vector>

#include "FrameFloor.h"
#include "GameSituation.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/sdl/RenderSystem.h"
#include "scenes/BallPrefab.h"
#include "scenes/GameArt.h"
#include "scenes/GameMeshes.h"

namespace {

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

void AddLabel(World& world, GameObject& cube, glm::vec3 at, float yaw, const std::string& text) {
    GameObject& label = world.CreateObject("Label", &cube.transform());
    label.transform().localPosition = at;
    label.transform().localRotation = Yaw(yaw);
    auto& mesh = label.AddComponent<TextMesh>();
    mesh.text = text;
    mesh.characterSize = 0.42f;
}

// The balls, which move every frame as in a volley; the board stands still.
std::vector<Transform*> BuildBoard(World& world, int balls) {
    GameArt::Register(world);
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<Camera>();
    cameraObject.transform().localRotation = glm::angleAxis(glm::radians(24.f), glm::vec3(1, 0, 0));
    cameraObject.transform().localPosition =
        glm::vec3(0.f, 1.2f, 8.3f) - cameraObject.transform().forward() * 16.2f;

    GameObject& pyramid = world.CreateObject("Pyramid");
    for (int r = 0; r < 7; ++r) {
        GameObject& row = world.CreateObject("Row", &pyramid.transform());
        for (int c = 0; c <= r; ++c) {
            GameObject& cube = world.CreateObject("Cube", &row.transform());
            cube.transform().localPosition = {1.372792f * (c - r / 2.f),
                                              6.61f - 0.970711f * (r + 1),
                                              11.09f - 0.686396f * (r + 1)};
            cube.transform().localRotation = Yaw(45.f);
            cube.transform().localScale = glm::vec3(0.970711f);
            auto& mesh = cube.AddComponent<MeshRenderer>();
            mesh.material.useBoardTexture = true;
            mesh.material.textureOffset = {0.05f * r, r < 3 ? 0.5f : 0.1f * (c % 3)};
            const std::string power = std::to_string((r + 1) * (c + 3) * 9);
            AddLabel(world, cube, {0, 0, -0.51f}, 0.f, power);
            AddLabel(world, cube, {0.51f, 0, 0}, -90.f, power);
        }
    }
    GameObject& launcher = world.CreateObject("Launcher");
    launcher.transform().localPosition = {0.f, -1.6f, 5.f};
    launcher.AddComponent<MeshRenderer>().mesh = GameMeshes::launcher;

    // Balls spread over the board's volume, the way a big volley fills it.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-4.5f, 4.5f), y(-0.5f, 6.f), z(5.5f, 11.f);
    GameObject& ballParent = world.CreateObject("Balls");
    std::vector<Transform*> moving;
    for (int i = 0; i < balls; ++i) {
        GameObject& ball = world.CreateObject("Ball", &ballParent.transform());
        ball.transform().localPosition = {x(random), y(random), z(random)};
        ball.transform().localScale = glm::vec3(0.25f);
        auto& mesh = ball.AddComponent<MeshRenderer>();
        mesh.shape = MeshShape::Sphere;
        mesh.material.glow = 1.f;
        moving.push_back(&ball.transform());
    }
    return moving;
}

void BoardFrame(benchmark::State& state) {
    World world;
    const std::vector<Transform*> balls = BuildBoard(world, static_cast<int>(state.range(0)));
    const int width = static_cast<int>(state.range(1));
    RenderSystem render(world, {width, width * 16 / 9});
    render.Render();  // fills the glyph atlases, as the first frame of a run does
    float step = 0.02f;
    for (auto _ : state) {
        for (Transform* ball : balls) ball->localPosition.x += step;
        step = -step;
        render.Render();
    }
    state.counters["drawCalls"] = render.stats().drawCalls;
    state.counters["triangles"] = render.stats().triangles;
}

// The same board with its effects in full swing: every ball trails a streak (recorded over a few
// frames of flight) and every fourth one has just burst into a coin sparkle.
void EffectsFrame(benchmark::State& state) {
    World world;
    const int balls = static_cast<int>(state.range(0));
    BuildBoard(world, balls);
    std::vector<Transform*> moving;
    for (Transform* ball : world.Find("Balls")->transform().Children()) {
        BallPrefab::StyleTrail(world.CreateObject("Trail", ball).AddComponent<TrailRenderer>());
        moving.push_back(ball);
        if (moving.size() % 4 != 0) continue;
        auto& burst = world.CreateObject("Burst", ball).AddComponent<ParticleEffect>();
        BallPrefab::StyleCoinBurst(burst);
        burst.Play();
    }
    for (int frame = 0; frame < 8; ++frame) {
        for (Transform* ball : moving) ball->localPosition += glm::vec3(0.05f, 0.12f, -0.03f);
        world.Step(1.0 / 60.0);
    }
    const int width = static_cast<int>(state.range(1));
    RenderSystem render(world, {width, width * 16 / 9});
    render.Render();
    for (auto _ : state) render.Render();
    state.counters["drawCalls"] = render.stats().drawCalls;
    state.counters["triangles"] = render.stats().triangles;
}

const char* const situations[] = {"rest", "cascade"};

void GameFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(1)), height = width * 16 / 9;
    GameSituation situation(situations[state.range(0)], {width, height});
    RenderSystem render(situation->world, {width, height});
    situation->Step();
    render.Render();  // fills the glyph atlases, as the first frame of a run does
    for (auto _ : state) {
        state.PauseTiming();
        situation->Step();
        state.ResumeTiming();
        render.Render();
    }
    const RenderStats stats = render.stats();
    FrameFloor floor(width, height, stats.worldItems + stats.uiElements);
    constexpr int floorFrames = 60;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < floorFrames; ++i) {
        floor.Draw();
        benchmark::DoNotOptimize(floor.pixels());
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    state.counters["floorMs"] = spent.count() / floorFrames;
    state.counters["sprites"] = stats.worldItems + stats.uiElements;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
}

}  // namespace

BENCHMARK(BoardFrame)
    ->ArgNames({"balls", "width"})
    ->ArgsProduct({{0, 1000, 5000}, {540, 1080}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(EffectsFrame)
    ->ArgNames({"balls", "width"})
    ->ArgsProduct({{1000, 5000}, {540}})
    ->Unit(benchmark::kMillisecond);

// A frame is a step of the game: a few hundred, so that the cascade is still in full swing at
// the last.
BENCHMARK(GameFrame)
    ->ArgNames({"situation", "width"})
    ->ArgsProduct({{0, 1}, {540, 1080}})
    ->Iterations(180)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
