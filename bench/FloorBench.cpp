// What the work of the other benchmarks costs at the least, on this machine, so that bench/run.sh
// can say how far from it each figure is:
// - a ball-step: one jump position and one sphere-against-28-boxes test, over arrays of plain
//   structs, with no objects, tweens or colliders around them (the floor of FrameBench and
//   VolleyBench);
// - a frame: the whole frame copied and a ball sprite blended over it once per ball (FrameFloor,
//   the floor of RenderBench's board: what drawing that frame cannot cost less than).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "FrameFloor.h"
#include "platform/physics/OrientedBox.h"

namespace {

constexpr float frameStep = 1.f / 60.f;
constexpr float ballRadius = 0.15f;

glm::vec3 CubePosition(int r, int c) {
    return {1.372792f * (c - r / 2.f), 6.61f - 0.970711f * (r + 1), 11.09f - 0.686396f * (r + 1)};
}

std::array<OrientedBox, 28> Pyramid() {
    std::array<OrientedBox, 28> boxes;
    const float s = std::sqrt(0.5f);  // turned 45 degrees about y
    int i = 0;
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c <= r; ++c) {
            OrientedBox& box = boxes[i++];
            box.center = CubePosition(r, c);
            box.axes[0] = {s, 0.f, -s};
            box.axes[1] = {0.f, 1.f, 0.f};
            box.axes[2] = {s, 0.f, s};
        }
    }
    return boxes;
}

struct Jump {
    glm::vec3 start, end;
    float height, duration, elapsed;
};

std::vector<Jump> Jumps(int count) {
    std::vector<Jump> jumps;
    for (int i = 0; i < count; ++i) {
        const int r = i % 6, c = (i / 6) % (r + 1);
        jumps.push_back({CubePosition(r, c) + glm::vec3(0, 1, 0), CubePosition(r + 1, c + (i & 1)),
                         0.5f, 0.3f + 0.001f * (i % 100), 0.f});
    }
    return jumps;
}

// A box's corners are this far from its centre: a ball farther than that (and its radius) from
// the centre misses the box, found with one distance and no turning.
const float boxReach = glm::length(glm::vec3(0.5f)) + ballRadius;

bool Touches(const glm::vec3& center, const OrientedBox& box) {
    const glm::vec3 away = center - box.center;
    if (glm::dot(away, away) > boxReach * boxReach) return false;
    const glm::vec3 local = box.ToLocal(center);
    const glm::vec3 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
    const glm::vec3 d = local - nearest;
    return glm::dot(d, d) <= ballRadius * ballRadius;
}

// One step of every ball: each moves along its jump and is tested against every box.
void BM_BallStepFloor(benchmark::State& state) {
    const std::array<OrientedBox, 28> boxes = Pyramid();
    std::vector<Jump> jumps = Jumps(static_cast<int>(state.range(0)));
    long contacts = 0;
    for (auto _ : state) {
        for (Jump& jump : jumps) {
            jump.elapsed = std::fmod(jump.elapsed + frameStep, jump.duration);
            const float t = jump.elapsed / jump.duration;
            glm::vec3 point = glm::mix(jump.start, jump.end, t);
            point.y += jump.height * 4.f * t * (1.f - t);
            for (const OrientedBox& box : boxes) contacts += Touches(point, box);
        }
        benchmark::DoNotOptimize(contacts);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RenderFloor(benchmark::State& state) {
    const int width = static_cast<int>(state.range(1));
    FrameFloor floor(width, width * 16 / 9, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        floor.Draw();
        benchmark::DoNotOptimize(floor.pixels());
    }
}

}  // namespace

BENCHMARK(BM_BallStepFloor)->Arg(200)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFloor)
    ->ArgNames({"balls", "width"})
    ->Args({0, 1080})
    ->Args({1000, 540})
    ->Args({1000, 1080})
    ->Args({5000, 1080})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
