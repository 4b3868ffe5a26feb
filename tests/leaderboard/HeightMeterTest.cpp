#include "leaderboard/HeightMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

struct MeterCase {
    const char* name;
    int height;
    const char* top;
    const char* bottom;
    float markerY;
};

void PrintTo(const MeterCase& c, std::ostream* out) { *out << c.name; }

class HeightMeterReading : public testing::TestWithParam<MeterCase> {};

// 5.3 units a metre down the ruler, in single precision; back to the top at every full hundred.
TEST_P(HeightMeterReading, LabelsTheHundredsAndPlacesTheMarker) {
    const MeterCase& c = GetParam();
    const HeightMeter::Reading reading = HeightMeter::For(c.height);
    EXPECT_EQ(reading.topText, c.top);
    EXPECT_EQ(reading.bottomText, c.bottom);
    EXPECT_EQ(reading.markerPosition.x, 75.f);
    EXPECT_FLOAT_EQ(reading.markerPosition.y, c.markerY);
    EXPECT_EQ(reading.markerText, std::to_string(c.height) + "m");
}

INSTANTIATE_TEST_SUITE_P(Heights, HeightMeterReading,
                         testing::Values(MeterCase{"NewPlayer", 7, "0M", "100M", -37.1f},
                                         MeterCase{"LastMetreOfAHundred", 99, "0M", "100M",
                                                   -524.7f},
                                         MeterCase{"FullHundred", 100, "100M", "200M", 0.f},
                                         MeterCase{"TheLeader", 602, "600M", "700M", -10.6f},
                                         MeterCase{"Nothing", 0, "0M", "100M", 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The top of the ruler is 0, not −0, so it reads the same wherever it is printed.
TEST(HeightMeterReadingAtAHundred, PutsTheMarkerAtPlusZero) {
    EXPECT_FALSE(std::signbit(HeightMeter::For(300).markerPosition.y));
}

}  // namespace
