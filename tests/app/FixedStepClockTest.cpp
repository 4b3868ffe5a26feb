#include "app/host/FixedStepClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr double step = 1.0 / 60.0;
constexpr int maxSteps = 6;

// A fake clock: the real time between rendered frames, and the steps each frame must run.
struct FramesCase {
    const char* name;
    std::vector<double> frameSeconds;
    std::vector<int> steps;
};

void PrintTo(const FramesCase& c, std::ostream* out) { *out << c.name; }

class FixedStepFrames : public testing::TestWithParam<FramesCase> {};

TEST_P(FixedStepFrames, RunTheWholeStepsTheRealTimeHolds) {
    FixedStepClock clock(step, maxSteps);
    std::vector<int> steps;
    for (double seconds : GetParam().frameSeconds) steps.push_back(clock.StepsFor(seconds));
    EXPECT_EQ(steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    FixedStepClock, FixedStepFrames,
    testing::Values(
        FramesCase{"OnTimeFramesTakeOneStepEach", {step, step, step, step}, {1, 1, 1, 1}},
        // Paced frames wake a little early or late: that must not stutter between 0 and 2.
        FramesCase{"JitterAtTheStepRateStillTakesOneEach",
                   {step - 0.0004, step + 0.0004, step - 0.0007, step + 0.0002, step},
                   {1, 1, 1, 1, 1}},
        FramesCase{"AFrameBehindTakesSeveral", {3.5 * step, 0.5 * step}, {3, 1}},
        FramesCase{"FramesAheadTakeNoneUntilAStepIsDue",
                   {step / 5, step / 5, step / 5, step / 5, step / 5},
                   {0, 0, 0, 1, 0}},
        // Ten seconds away: six steps and the rest dropped, so the next frame is a plain one.
        FramesCase{"AStallIsCappedAndTheRestDropped", {10.0, step, step}, {maxSteps, 1, 1}},
        FramesCase{"AClockGoingBackOrBrokenIsNoTime", {-1.0, std::nan(""), step}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Over a run the steps keep pace with the real clock, whatever the display's rate.
TEST(FixedStepClock, StepsKeepUpWithRealTimeAtAnyFrameRate) {
    for (const double rate : {30.0, 59.94, 75.0, 144.0, 240.0}) {
        FixedStepClock clock(step, maxSteps);
        long long steps = 0;
        const int frames = static_cast<int>(10 * rate);
        for (int i = 0; i < frames; ++i) steps += clock.StepsFor(1.0 / rate);
        EXPECT_NEAR(steps, 600.0 * frames / (10 * rate), 1.0) << rate << " frames a second";
    }
}

TEST(FixedStepClock, AResetForgetsTheTimeOwed) {
    FixedStepClock clock(step, maxSteps);
    EXPECT_EQ(clock.StepsFor(0.7 * step), 0);
    clock.Reset();
    EXPECT_EQ(clock.owedSeconds(), 0.0);
    EXPECT_EQ(clock.StepsFor(0.7 * step), 0);
}

}  // namespace
