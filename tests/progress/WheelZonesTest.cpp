#include "progress/WheelZones.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct ZoneCase {
    const char* name;
    float angle;
    int zone;  // -1: none
    const char* result;
};

void PrintTo(const ZoneCase& c, std::ostream* out) { *out << c.name; }

class WheelZone : public testing::TestWithParam<ZoneCase> {};

TEST_P(WheelZone, IsTheZoneOfItsAngleRange) {
    const ZoneCase& c = GetParam();
    const std::optional<int> zone = WheelZones::ZoneOf(c.angle);
    EXPECT_EQ(zone.value_or(-1), c.zone);
    EXPECT_STREQ(WheelZones::ResultOf(c.angle), c.result);
}

// Each zone opens at its lower boundary; zone 5 keeps 330 itself and zone 0 wraps round past 0
// up to 360 itself.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, WheelZone,
    testing::Values(ZoneCase{"Zero", 0.f, 0, "X2"}, ZoneCase{"JustBelow30", 29.99f, 0, "X2"},
                    ZoneCase{"Thirty", 30.f, 1, "X1"}, ZoneCase{"JustBelow90", 89.99f, 1, "X1"},
                    ZoneCase{"Ninety", 90.f, 2, "X2"}, ZoneCase{"OneFifty", 150.f, 3, "X1"},
                    ZoneCase{"TwoTen", 210.f, 4, "X3"}, ZoneCase{"JustBelow270", 269.99f, 4, "X3"},
                    ZoneCase{"TwoSeventy", 270.f, 5, "X1"}, ZoneCase{"ThreeThirty", 330.f, 5, "X1"},
                    ZoneCase{"JustAbove330", 330.01f, 0, "X2"},
                    ZoneCase{"ThreeSixty", 360.f, 0, "X2"},
                    ZoneCase{"PastAWholeTurn", 360.01f, -1, ""},
                    ZoneCase{"Negative", -0.01f, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpinCase {
    const char* name;
    float spinAmount;
    float stopsAt;
    int zone;
    const char* result;
};

void PrintTo(const SpinCase& c, std::ostream* out) { *out << c.name; }

class WheelSpin : public testing::TestWithParam<SpinCase> {};

// 900 degrees is two and a half turns: a spin of 900 + x stops half a turn past x.
TEST_P(WheelSpin, StopsWhereTheWholeAmountLeavesTheWheel) {
    const SpinCase& c = GetParam();
    const float angle = WheelZones::StopAngle(c.spinAmount);
    EXPECT_FLOAT_EQ(angle, c.stopsAt);
    EXPECT_EQ(WheelZones::ZoneOf(angle).value_or(-1), c.zone);
    EXPECT_STREQ(WheelZones::ResultOf(angle), c.result);
}

INSTANTIATE_TEST_SUITE_P(Spins, WheelSpin,
                         testing::Values(SpinCase{"Plus45", 900.f + 45.f, 225.f, 4, "X3"},
                                         SpinCase{"Plus345", 900.f + 345.f, 165.f, 3, "X1"},
                                         SpinCase{"Plus240", 900.f + 240.f, 60.f, 1, "X1"},
                                         SpinCase{"Plus180", 900.f + 180.f, 0.f, 0, "X2"},
                                         SpinCase{"Plus360", 900.f + 360.f, 180.f, 3, "X1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The angles a spin passes through, and the steps at which a tick sounds.
struct TickCase {
    const char* name;
    float awaited;
    std::vector<float> angles;
    std::vector<int> ticks;
    float awaitedAfter;
};

void PrintTo(const TickCase& c, std::ostream* out) { *out << c.name; }

class WheelTicks : public testing::TestWithParam<TickCase> {};

TEST_P(WheelTicks, SoundAsTheWheelEntersTheZoneItWaitsFor) {
    const TickCase& c = GetParam();
    float awaited = c.awaited;
    std::vector<int> ticks;
    for (int step = 0; step < static_cast<int>(c.angles.size()); ++step) {
        const WheelZones::Tick tick = WheelZones::TickAt(c.angles[step], awaited);
        if (tick.sounds) ticks.push_back(step);
        awaited = tick.nextBoundary;
    }
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(awaited, c.awaitedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Spins, WheelTicks,
    testing::Values(
        // Nothing below the first boundary; the first tick as the wheel reaches 30.
        TickCase{"FirstTickAt30", 30.f, {0.f, 10.f, 29.9f, 30.f, 45.f}, {3}, 90.f},
        // One tick per zone entered, however many steps the wheel spends in it.
        TickCase{"OnePerZone", 30.f, {31.f, 60.f, 91.f, 120.f, 151.f, 209.f}, {0, 2, 4}, 210.f},
        // After 330 the next tick waits for 30 on the following turn.
        TickCase{"RoundThe330", 330.f, {329.f, 330.f, 359.f, 5.f, 29.f, 30.f}, {1, 5}, 90.f},
        // A step past a whole zone skips its boundary: ticking resumes once the wheel comes
        // round to the boundary waited for.
        TickCase{
            "SkippedZone", 30.f, {20.f, 100.f, 200.f, 300.f, 10.f, 31.f, 95.f}, {5, 6}, 150.f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
