#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/DriverRun.h"
#include "support/TempDir.h"

namespace {

std::string ErrorOf(const nlohmann::json& reply) {
    return reply.value("error", std::string("(no error: ") + reply.dump() + ")");
}

// An interstitial due a second into the level scene, through the real binary: `state.ad` shows it
// and its countdown, and it is answered by `ad closed` only; an answer to nothing is an error
// naming the answer that would fit, and the run goes on.
TEST(AdsDriver, AnswersTheAdvertOnScreenAndOnlyThat) {
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(),
                                    "remote interstitial_wait_time 1\n"
                                    "until scene Level 1 within 5\n"
                                    "ad finished\n"
                                    "advance 1.2\n"
                                    "state\n"
                                    "ad skipped\n"
                                    "press StartGame\n"
                                    "ad closed\n"
                                    "ad closed\n"
                                    "frames 1\n"
                                    "state\n"
                                    "ad maybe\n");
    ASSERT_EQ(run.replies.size(), 12u) << run.rawOutput;
    EXPECT_EQ(ErrorOf(run.replies[2]), "no rewarded advert is showing");
    const nlohmann::json& during = run.replies[4];
    EXPECT_EQ(during["ad"]["showing"], "interstitial");
    EXPECT_EQ(during["ad"]["remainingInterstitialTime"], 1);
    EXPECT_EQ(during["ad"]["rewardType"], "");
    EXPECT_EQ(ErrorOf(run.replies[5]),
              "no rewarded advert is showing (an interstitial is: ad closed)");
    EXPECT_EQ(run.replies[6]["ok"], false);
    EXPECT_EQ(run.replies[7]["ok"], true);
    EXPECT_EQ(ErrorOf(run.replies[8]), "no interstitial is showing");
    const nlohmann::json& after = run.replies[10];
    EXPECT_EQ(after["ad"]["showing"], nullptr);
    EXPECT_EQ(ErrorOf(run.replies[11]),
              "an advert is answered finished, skipped, failed or closed, not \"maybe\"");
}

// `ads unready` holds the interstitial back, `state.ad.banner` shows the banner once it has
// loaded, and `ads loaded` loads it now.
TEST(AdsDriver, LoadsTheBannerAndSetsTheReadiness) {
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(),
                                    "remote interstitial_wait_time 1\n"
                                    "ads unready\n"
                                    "advance 2.1\n"
                                    "state\n"
                                    "ads sometimes\n");
    ASSERT_EQ(run.replies.size(), 5u) << run.rawOutput;
    EXPECT_EQ(run.replies[1]["ok"], true);
    EXPECT_EQ(run.replies[3]["ad"]["showing"], nullptr) << "unready: no interstitial";
    EXPECT_EQ(run.replies[3]["ad"]["banner"], true);
    EXPECT_EQ(ErrorOf(run.replies[4]), "usage: ads ready|unready|loaded");

    const DriverRun early = RunDriver(dir.path(), "advance 0.1\nads loaded\nframes 1\nstate\n");
    ASSERT_EQ(early.replies.size(), 4u) << early.rawOutput;
    EXPECT_EQ(early.replies[3]["ad"]["banner"], true);
}

// A key in the settings file that the service refuses costs the adverts, never the run, and
// `ads loaded` says why nothing can load.
TEST(AdsDriver, AWrongApplicationKeyMeansNoAdvertsAndNoCrash) {
    TempDir dir;
    const auto settings = dir.path() / "settings.json";
    std::ofstream(settings) << R"({"ad_app_key": "NOT-A-KEY"})";
    const DriverRun run = RunDriver(dir.path(),
                                    "remote interstitial_wait_time 1\n"
                                    "advance 3\n"
                                    "state\n"
                                    "ads loaded\n",
                                    "--settings '" + settings.string() + "'");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.replies.size(), 4u) << run.rawOutput;
    EXPECT_EQ(run.replies[2]["ad"]["banner"], false);
    EXPECT_EQ(run.replies[2]["ad"]["showing"], nullptr);
    EXPECT_EQ(ErrorOf(run.replies[3]),
              "the advertising service is not initialised: it refused the application key");
}

}  // namespace
