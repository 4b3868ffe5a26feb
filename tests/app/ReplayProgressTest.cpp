#include "app/replay/ReplayProgress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// A second of quiet, then one line rewritten in place, wiped when the replay is over: the
// terminal is left as the replay found it.
TEST(ReplayProgress, SpeaksUpAfterASecondAndLeavesNothingOnScreen) {
    double now = 0;
    std::ostringstream out;
    {
        ReplayProgress progress(1 << 20, out, true, [&] { return now; });
        now = 0.9;
        progress.At(1 << 10);
        EXPECT_EQ(out.str(), "") << "a short replay shows nothing";
        now = 2;
        progress.At(1 << 19);
        EXPECT_EQ(out.str(), "\rpyramid: replaying step 524288 of 1048576 (50.0%, about 2 s left)");
    }
    const std::string shown = "pyramid: replaying step 524288 of 1048576 (50.0%, about 2 s left)";
    EXPECT_EQ(out.str(), "\r" + shown + "\r" + std::string(shown.size(), ' ') + "\r");
}

TEST(ReplayProgress, ShowsNothingWhereNobodyLooks) {
    double now = 0;
    std::ostringstream out;
    {
        ReplayProgress progress(1 << 20, out, false, [&] { return now; });
        now = 100;
        progress.At(1 << 19);
    }
    EXPECT_EQ(out.str(), "");
}

}  // namespace
