#include <benchmark/benchmark.h>

#include <vector>

#include "platform/World.h"

namespace {

constexpr double frame = 1.0 / 60.0;

// A volley in full flow: every ball on a jump, as many as the bottom rows can hold in flight.
void FillWithJumpingBalls(World& world, int balls, std::vector<GameObject*>* made = nullptr) {
    for (int i = 0; i < balls; ++i) {
        GameObject& ball = world.CreateObject("ball");
        world.tweens.Jump(ball.transform(), {0.686396f, -1.f, -0.686396f}, 3.f, 1, 0.5f)
            .SetRelative()
            .SetEase(Ease::Linear)
            .SetLoops(-1);
        if (made) made->push_back(&ball);
    }
}

void StepAllTweens(benchmark::State& state) {
    World world;
    FillWithJumpingBalls(world, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world.time.BeginFrame(frame);
        world.tweens.Update();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(StepAllTweens)->Arg(1000)->Arg(8000);

// A ball that touches a cube has its tweens killed and is destroyed; hundreds a frame at the
// bottom of a tall cascade, among thousands still flying.
void KillTweensOfOneBallAmongMany(benchmark::State& state) {
    World world;
    std::vector<GameObject*> balls;
    FillWithJumpingBalls(world, static_cast<int>(state.range(0)), &balls);
    std::size_t next = 0;
    for (auto _ : state) {
        GameObject& ball = *balls[next];
        next = (next + 1) % balls.size();
        benchmark::DoNotOptimize(world.tweens.KillTweensOf(ball));
        state.PauseTiming();
        world.tweens.Update();
        world.tweens.Jump(ball.transform(), {0.f, -1.f, 0.f}, 3.f, 1, 0.5f).SetLoops(-1);
        state.ResumeTiming();
    }
}
BENCHMARK(KillTweensOfOneBallAmongMany)->Arg(8000);

// What a tween costs to make: every emitted pair of balls makes two.
void MakeJumpTween(benchmark::State& state) {
    World world;
    GameObject& ball = world.CreateObject("ball");
    for (auto _ : state) {
        world.tweens.Jump(ball.transform(), {0.f, -1.f, 0.f}, 3.f, 1, 0.5f);
        state.PauseTiming();
        world.tweens.KillTweensOf(ball);
        world.tweens.Update();
        state.ResumeTiming();
    }
}
BENCHMARK(MakeJumpTween);

}  // namespace

BENCHMARK_MAIN();
