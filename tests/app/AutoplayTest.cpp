#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>

#include "app/bot/Autoplay.h"
#include "app/bot/AutoplayStyle.h"
#include "app/host/Game.h"
#include "app/host/HeadlessFrontEnd.h"
#include "services/AdController.h"
#include "state/Events.h"
#include "state/PrefKeys.h"
#include "support/DriverRun.h"
#include "support/FreshProcess.h"
#include "support/ShellRun.h"
#include "support/TempDir.h"

namespace {

struct AutoplayRun {
    int exitCode = -1;
    std::string output;
    nlohmann::json summary;
};

// One `--autoplay` run of the real binary; its standard output must be the one summary line.
AutoplayRun RunAutoplay(const std::filesystem::path& dataDir, int turns,
                        const std::string& extraFlags = "") {
    const std::string command = std::string(PYRAMID_BINARY) + " --headless --seed 1 --data-dir '" +
                                dataDir.string() + "' --autoplay " + std::to_string(turns) + " " +
                                extraFlags + " 2>/dev/null";
    ShellRun shell = RunShell(command);
    AutoplayRun run{shell.exitCode, std::move(shell.output), {}};
    run.summary = nlohmann::json::parse(run.output, nullptr, false);
    return run;
}

int Pref(const nlohmann::json& prefsReply, const char* key) {
    return prefsReply["prefs"][key]["value"].get<int>();
}

// What the summary claims must be what the game saved.
void ExpectSummaryMatchesSave(const nlohmann::json& summary, const nlohmann::json& prefsReply) {
    EXPECT_EQ(summary["coins"], Pref(prefsReply, "Collectable"));
    EXPECT_EQ(summary["level"], Pref(prefsReply, "Level"));
    EXPECT_EQ(summary["launchCount"], Pref(prefsReply, "LaunchCount"));
    EXPECT_EQ(summary["upgrades"]["ballCount"], Pref(prefsReply, "BallCountLevel"));
    EXPECT_EQ(summary["upgrades"]["ballDamage"], Pref(prefsReply, "BallDamageLevel"));
    EXPECT_EQ(summary["upgrades"]["income"], Pref(prefsReply, "IncomeLevel"));
    EXPECT_EQ(summary["rows"]["TotalRowNumber"], Pref(prefsReply, "TotalRowNumber"));
    EXPECT_EQ(summary["rows"]["TotalRowNumberLevelVersion"],
              Pref(prefsReply, "TotalRowNumberLevelVersion"));
}

int UpgradeLevels(const nlohmann::json& summary) {
    const nlohmann::json& upgrades = summary["upgrades"];
    return upgrades["ballCount"].get<int>() + upgrades["ballDamage"].get<int>() +
           upgrades["income"].get<int>();
}

}  // namespace

// A fresh install played by the bot, then played on from where it stopped.
TEST(Autoplay, PlaysTheTurnsAndASecondRunContinuesFromTheSave) {
    TempDir dir;

    const AutoplayRun first = RunAutoplay(dir.path(), 5);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_TRUE(first.summary.is_object()) << first.output;
    EXPECT_EQ(first.summary["ok"], true);
    EXPECT_EQ(first.summary["turns"], 5);
    EXPECT_EQ(first.summary["launchCount"], 5);
    EXPECT_GE(first.summary["coins"].get<int>(), 0);
    for (const char* upgrade : {"ballCount", "ballDamage", "income"})
        EXPECT_GE(first.summary["upgrades"][upgrade].get<int>(), 1) << upgrade;
    // Every upgrade starts at level 1: each bought level shows in the saved levels.
    EXPECT_EQ(UpgradeLevels(first.summary), 3 + first.summary["upgradesBought"].get<int>());
    EXPECT_GT(first.summary["simulatedSeconds"].get<double>(), 0.0);
    ExpectSummaryMatchesSave(first.summary, RunDriver(dir.path(), "prefs\n").replies.back());

    const AutoplayRun second = RunAutoplay(dir.path(), 3);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.summary["turns"], 3);
    EXPECT_EQ(second.summary["launchCount"], 8);
    EXPECT_GE(second.summary["level"].get<int>(), first.summary["level"].get<int>());
    EXPECT_EQ(UpgradeLevels(second.summary),
              UpgradeLevels(first.summary) + second.summary["upgradesBought"].get<int>());
    ExpectSummaryMatchesSave(second.summary, RunDriver(dir.path(), "prefs\n").replies.back());
}

// Saved coins are spent before the first turn, cheapest first: ball damage 100, income 200,
// ball damage 200, income 400, ball damage 400, leaving 500 of 1800, short of ball count's 1500
// and of the next 800. A bot that took the dear ball count first would end elsewhere.
TEST(Autoplay, SpendsSavedCoinsOnTheCheapestUpgradeFirst) {
    TempDir dir;
    ASSERT_EQ(RunDriver(dir.path(), "start\nset-pref Collectable int 1800\n").exitCode, 0);

    const AutoplayRun run = RunAutoplay(dir.path(), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.summary["upgradesBought"], 5);
    EXPECT_EQ(run.summary["upgrades"]["ballDamage"], 4);
    EXPECT_EQ(run.summary["upgrades"]["income"], 3);
    EXPECT_EQ(run.summary["upgrades"]["ballCount"], 1);
    EXPECT_GE(run.summary["coins"].get<int>(), 500);  // the leftover and one turn's pay
    ExpectSummaryMatchesSave(run.summary, RunDriver(dir.path(), "prefs\n").replies.back());
}

// A board one hit from complete: the first turn completes the level, the bot goes on through the
// level-completed panel and plays its second turn on the next level's scene.
TEST(Autoplay, GoesOnToTheNextLevelWhenALevelIsCompleted) {
    TempDir dir;
    ASSERT_EQ(RunDriver(dir.path(),
                        "start\n"
                        "set-pref CubePowersSaved bool true\n"
                        "set-pref CubeCurrentPowersLevelVersion ints "
                        "0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n")
                  .exitCode,
              0);

    const AutoplayRun run = RunAutoplay(dir.path(), 2);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.summary["levelsCompleted"], 1);
    EXPECT_EQ(run.summary["level"], 2);
    EXPECT_EQ(run.summary["scene"], "Level 2");
    EXPECT_EQ(run.summary["launchCount"], 2);
    EXPECT_EQ(run.summary["rows"]["TotalRowNumberLevelVersion"], 14);
}

// Endless mode: with 80 coins the cheapest thing is the row-6 lock over cubes 15 to 17, opened
// with a tap on it, not an upgrade.
TEST(Autoplay, OpensACoinLockWithATapWhenItIsTheCheapest) {
    TempDir dir;
    std::ofstream(dir.path() / "remote_config.json") << R"({"use_level_based_gameplay": false})";
    ASSERT_EQ(RunDriver(dir.path(), "start\nset-pref Collectable int 80\n").exitCode, 0);

    const AutoplayRun run = RunAutoplay(dir.path(), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.summary["locksBought"], 1);
    EXPECT_EQ(run.summary["upgradesBought"], 0);
    const nlohmann::json prefs = RunDriver(dir.path(), "prefs\n").replies.back();
    const auto locked = prefs["prefs"]["LockedCubes"]["value"];
    for (int cube : {15, 16, 17}) EXPECT_EQ(locked[cube], false) << "cube " << cube;
    EXPECT_EQ(locked[18], true);
    ExpectSummaryMatchesSave(run.summary, prefs);
}

// An offer after every volley, the first of them opening over the leaderboard tutorial of the
// second volley: the bot answers the offer on top (declines it, or claims it with an advert),
// then follows the tutorial, and plays every turn.
class AutoplayOfferOverTutorial : public testing::TestWithParam<const char*> {};

TEST_P(AutoplayOfferOverTutorial, AnswersTheOfferFirstAndPlaysOn) {
    TempDir dir;
    const auto remote = dir.path() / "remote.json";
    std::ofstream(remote) << R"({"popup_frequency": 1})";
    const AutoplayRun run = RunAutoplay(
        dir.path() / "data", 5,
        std::string("--style ") + GetParam() + " --remote-config '" + remote.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.summary["turns"], 5);
    const nlohmann::json prefs = RunDriver(dir.path() / "data", "prefs\n").replies.back();
    EXPECT_EQ(Pref(prefs, "IsLeaderboardTutorialShown"), 1);
}

INSTANTIATE_TEST_SUITE_P(Styles, AutoplayOfferOverTutorial,
                         testing::Values("cheapest-first", "cheapest-first+adverts"),
                         [](const auto& info) {
                             return std::string(info.param).find("adverts") == std::string::npos
                                        ? "Declines"
                                        : "ClaimsWithAnAdvert";
                         });

// A bot that watches adverts pays every wheel spin and offer with one watched to the end; with no
// advert at hand it declines them and still plays on.
struct GiftBoxCase {
    const char* name;
    bool adsReady;
};

class AutoplayGiftBoxes : public testing::TestWithParam<GiftBoxCase> {};

TEST_P(AutoplayGiftBoxes, SpinsTheWheelForEveryGiftBoxAnAdvertPaysFor) {
    TempDir dir;
    const auto settings = dir.path() / "settings.json";
    std::ofstream(settings) << R"({"ads_ready": )" << (GetParam().adsReady ? "true" : "false")
                            << "}";
    const AutoplayRun run =
        RunAutoplay(dir.path() / "data", 12,
                    "--style cheapest-first+adverts --settings '" + settings.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const int watched = run.summary["adsWatched"].get<int>();
    const int opened = run.summary["giftBoxesOpened"].get<int>();
    if (GetParam().adsReady) {
        EXPECT_GT(opened, 0);
        EXPECT_GE(watched, opened) << "every spin is paid with an advert";
    } else {
        EXPECT_EQ(watched, 0);
        EXPECT_EQ(opened, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Readiness, AutoplayGiftBoxes,
                         testing::Values(GiftBoxCase{"AdvertsAtHand", true},
                                         GiftBoxCase{"NoAdverts", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StyleCase {
    const char* name;
    const char* remote;  // the remote values in force
    int coins;           // saved before the turn
    const char* style;   // --style; empty for none
    int ballCount, ballDamage, income, locksBought;
};

void PrintTo(const StyleCase& c, std::ostream* out) { *out << c.name; }

class AutoplayStyles : public testing::TestWithParam<StyleCase> {};

// What the bot buys with saved coins before one turn, by style. Level mode, 1800 coins: the
// saver takes ball count's 1500 and keeps the rest for the next level of it; cheapest-first and
// locks-first (no locks in level mode) buy five cheap levels. Endless mode with ball damage at
// 20 and 40 and the row-6 lock at 80, 90 coins: cheapest-first takes both damage levels,
// locks-first the lock, and the saver, far from ball count's 1500, keeps its coins.
TEST_P(AutoplayStyles, SpendSavedCoinsAsTheStyleSays) {
    const StyleCase& c = GetParam();
    TempDir dir;
    std::ofstream(dir.path() / "remote_config.json") << c.remote;
    ASSERT_EQ(
        RunDriver(dir.path(), "start\nset-pref Collectable int " + std::to_string(c.coins) + "\n")
            .exitCode,
        0);

    const std::string flags = std::string(c.style).empty() ? "" : "--style " + std::string(c.style);
    const AutoplayRun run = RunAutoplay(dir.path(), 1, flags);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.summary["upgrades"]["ballCount"], c.ballCount);
    EXPECT_EQ(run.summary["upgrades"]["ballDamage"], c.ballDamage);
    EXPECT_EQ(run.summary["upgrades"]["income"], c.income);
    EXPECT_EQ(run.summary["locksBought"], c.locksBought);
    ExpectSummaryMatchesSave(run.summary, RunDriver(dir.path(), "prefs\n").replies.back());
}

constexpr const char* levelMode = "{}";
constexpr const char* endlessCheapDamage =
    R"({"use_level_based_gameplay": false, "ball_damage_start_price": 10})";

INSTANTIATE_TEST_SUITE_P(
    Autoplay, AutoplayStyles,
    testing::Values(
        StyleCase{"LevelModeCheapestFirst", levelMode, 1800, "cheapest-first", 1, 4, 3, 0},
        StyleCase{"LevelModeSaver", levelMode, 1800, "save-for-ball-count", 2, 1, 1, 0},
        StyleCase{"LevelModeLocksFirst", levelMode, 1800, "locks-first", 1, 4, 3, 0},
        StyleCase{"EndlessCheapestFirst", endlessCheapDamage, 90, "cheapest-first", 1, 3, 1, 0},
        StyleCase{"EndlessLocksFirst", endlessCheapDamage, 90, "locks-first+adverts", 1, 1, 1, 1},
        StyleCase{"EndlessSaver", endlessCheapDamage, 90, "save-for-ball-count", 1, 1, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct AdvertCase {
    const char* name;
    const char* style;
    int finished;  // "rw_ad_completed" events after the turn
    bool claims;   // pressed an upgrade offered for an advert
};

void PrintTo(const AdvertCase& c, std::ostream* out) { *out << c.name; }

class AutoplayAdverts : public testing::TestWithParam<AdvertCase> {};

// A rewarded advert is on screen as play is offered, with no coins to spend and the ball-count
// level free for an advert: the watcher sits through the countdown and finishes the advert, then
// claims that level, whose claim shows a second advert it finishes too; the others skip the
// advert and claim nothing. Either way the turn is played and no advert is left on screen.
TEST_P(AutoplayAdverts, AnswerARewardedAdvertAndClaimAsTheStyleSays) {
    const AdvertCase& c = GetParam();
    const FreshProcess fresh;  // the last case's claim and first start are not this one's
    GameOptions options;
    options.headless = true;
    options.seed = 1;
    options.inMemory = true;
    Game game(options);
    game.prefs.SetBool(PrefKeys::ballCountRWUpgrade, false);
    HeadlessFrontEnd frontEnd(game.world);
    game.Start();
    for (int frame = 0; frame < 10 && !game.ads.initialized(); ++frame) game.Step();
    ASSERT_TRUE(game.ads.IsRewardedVideoAvailable());
    game.ads.ShowRewardedVideo();

    Autoplay bot(game, frontEnd.input(), *AutoplayStyle::Parse(c.style));
    std::ostringstream summary;
    ASSERT_EQ(bot.Run(1, summary), 0) << summary.str();
    EXPECT_EQ(bot.TurnsPlayed(), 1);
    EXPECT_EQ(game.ads.showing(), SimulatedAdvertising::Showing::None);
    EXPECT_EQ(game.analytics.Count(Events::rewardedCompleted), c.finished);
    EXPECT_EQ(AdController::rewardType, c.claims ? "Ball_Count_Button_RW" : "");
}

INSTANTIATE_TEST_SUITE_P(Autoplay, AutoplayAdverts,
                         testing::Values(AdvertCase{"Watcher", "cheapest-first+adverts", 2, true},
                                         AdvertCase{"SaverWatcher", "save-for-ball-count+adverts",
                                                    2, true},
                                         AdvertCase{"Skipper", "cheapest-first", 0, false},
                                         AdvertCase{"LocksFirstSkipper", "locks-first", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });
