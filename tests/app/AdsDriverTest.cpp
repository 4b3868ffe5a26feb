#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/DriverRun.h"
#include "support/TempDir.h"

namespace {

std::string ErrorOf(const nlohmann::json& reply) {
    return reply.value("error", std::string("(no error: ") + reply.dump() + ")");
}

// An interstitial due a second in, through the real binary: it stops game time, takes every tap,
// and is answered by `ad closed` only; an answer to nothing is an error and the run goes on.
TEST(AdsDriver, AnswersTheAdvertOnScreenAndOnlyThat) {
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(),
                                    "remote interstitial_wait_time 1\n"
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
    ASSERT_EQ(run.replies.size(), 11u) << run.rawOutput;
    EXPECT_EQ(ErrorOf(run.replies[1]), "no rewarded advert is showing");
    const nlohmann::json& during = run.replies[3];
    EXPECT_EQ(during["ad"]["showing"], "interstitial");
    EXPECT_EQ(during["ad"]["remainingInterstitialTime"], 1);
    EXPECT_EQ(during["timeScale"], 0.0);
    EXPECT_EQ(during["buttons"], nlohmann::json::array()) << "nothing of the game is pressable";
    EXPECT_EQ(ErrorOf(run.replies[4]),
              "no rewarded advert is showing (an interstitial is: ad closed)");
    EXPECT_EQ(run.replies[5]["ok"], false);
    EXPECT_EQ(run.replies[6]["ok"], true);
    EXPECT_EQ(ErrorOf(run.replies[7]), "no interstitial is showing");
    const nlohmann::json& after = run.replies[9];
    EXPECT_EQ(after["ad"]["showing"], nullptr);
    EXPECT_EQ(after["timeScale"], 1.0);
    EXPECT_EQ(ErrorOf(run.replies[10]),
              "an advert is answered finished, skipped, failed or closed, not \"maybe\"");
}

// The banner comes with its first load, 2 s in, or at once when the driver says one has loaded.
// Unready, the interstitial that falls due is skipped and the count starts over.
TEST(AdsDriver, LoadsTheBannerAndSetsTheReadiness) {
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(),
                                    "remote interstitial_wait_time 1\n"
                                    "ads unready\n"
                                    "advance 1.9\n"
                                    "state\n"
                                    "advance 0.2\n"
                                    "state\n"
                                    "ads sometimes\n");
    ASSERT_EQ(run.replies.size(), 7u) << run.rawOutput;
    EXPECT_EQ(run.replies[3]["ad"]["banner"], false);
    EXPECT_EQ(run.replies[3]["ad"]["showing"], nullptr) << "unready: no interstitial";
    EXPECT_EQ(run.replies[3]["timeScale"], 1.0);
    EXPECT_EQ(run.replies[5]["ad"]["banner"], true);
    EXPECT_EQ(ErrorOf(run.replies[6]), "usage: ads ready|unready|loaded");

    const DriverRun early = RunDriver(dir.path(), "advance 0.1\nads loaded\nframes 1\nstate\n");
    ASSERT_EQ(early.replies.size(), 4u) << early.rawOutput;
    EXPECT_EQ(early.replies[3]["ad"]["banner"], true);
}

// A key that the service refuses costs the adverts, never the run.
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
