/*
 * Plays the game through driver scripts and follows the coins: what a volley pays, what upgrades
 * and locks cost, and what is still there after a restart. Each test makes several runs on one
 * data folder, so a later run starts from what the earlier one saved, apart from the preferences
 * its script sets first. Pref, Last, LevelCompletions and ShownLocks pick values out of the
 * replies, which are addressed by their position in the script. The size checks after each run
 * must come before those lookups.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/DriverRun.h"
#include "support/TempDir.h"

namespace {

// Takes the reply to prefs, and the key must be in it: operator[] on a const json object has no
// fallback for a missing key. A value that can't convert to int throws.
int Pref(const nlohmann::json& prefsReply, const char* key) {
    return prefsReply["prefs"][key]["value"].get<int>();
}

// The reply to the last command of a run, which the scripts below end with `prefs` or `state`.
const nlohmann::json& Last(const DriverRun& run) { return run.replies.back(); }

int LevelCompletions(const nlohmann::json& eventsReply) {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& event : eventsReply["events"]) count += event["name"] == "level_complete";
    return count;
}

}  // namespace

// A fresh install in level mode, played only through the buttons, over three runs of the game on
// one data folder.
TEST(EconomyDriver, LevelModeTurnsPayTheComboBuyUpgradesAndCompleteTheLevelOnce) {
    TempDir dir;

    const DriverRun first = RunDriver(
        dir.path(), "until idle within 5\npress StartGame\nuntil idle within 30\nstate\nprefs\n");
    ASSERT_EQ(first.replies.size(), 5u) << first.rawOutput;
    const nlohmann::json& afterTurn = first.replies[3];
    // The plus sign is cut off before parsing, so "+12" becomes 12.
    const int combo = std::stoi(afterTurn["combo"].get<std::string>().substr(1));  // "+N"
    // Without this check a volley that hit nothing would pass the next one as 0 equals 0.
    EXPECT_GT(combo, 0);
    EXPECT_EQ(Pref(Last(first), "Collectable"), combo * Pref(Last(first), "IncomeLevel"));
    EXPECT_EQ(Pref(Last(first), "LaunchCount"), 1);

    // Coins for one ball-damage level (100 at level 1) and a board one hit from complete; the
    // leaderboard tutorial of the second volley seen already.
    const DriverRun second = RunDriver(dir.path(),
                                       "set-pref IsLeaderboardTutorialShown bool true\n"
                                       "set-pref Collectable int 150\n"
                                       "set-pref CubePowersSaved bool true\n"
                                       "set-pref CubeCurrentPowersLevelVersion ints "
                                       "0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
                                       "until idle within 5\n"
                                       "press IncrementBallDamage\n"
                                       "prefs\n"
                                       "press StartGame\n"
                                       "until panel levelCompletedPanel within 30\n"
                                       "press LoadNextLevel\n"
                                       "until scene Level 2 within 5\n"
                                       "events\n"
                                       "prefs\n");
    ASSERT_EQ(second.replies.size(), 13u) << second.rawOutput;
    for (const auto& reply : second.replies) EXPECT_EQ(reply["ok"], true) << reply;
    // Reply 6 is the prefs command sent between the purchase and the volley, before any new coins
    // can blur the price: 150 - 100 = 50.
    const nlohmann::json& afterPurchase = second.replies[6];
    EXPECT_EQ(Pref(afterPurchase, "Collectable"), 50);  // exactly the price
    EXPECT_EQ(Pref(afterPurchase, "BallDamageLevel"), 2);
    // Exactly one, so the test fails both when the event is missing and when it is reported twice.
    EXPECT_EQ(LevelCompletions(second.replies[11]), 1);
    EXPECT_EQ(Pref(Last(second), "Level"), 2);
    EXPECT_EQ(Pref(Last(second), "TotalRowNumberLevelVersion"), 14);

    const DriverRun third = RunDriver(dir.path(), "until idle within 5\nstate\nprefs\n");
    ASSERT_EQ(third.replies.size(), 3u) << third.rawOutput;
    EXPECT_EQ(third.replies[1]["scene"], "Level 2");
    // Starting again must neither pay the level a second time nor lose coins.
    EXPECT_EQ(Pref(Last(third), "Collectable"), Pref(Last(second), "Collectable"));
    EXPECT_EQ(Pref(Last(third), "BallDamageLevel"), 2);
}

namespace {

struct LockView {
    int row, index;
    bool shown, buyable;
    int price;
};

// Keeps the order of the reply, which the test below relies on when it compares lock by lock.
// Hidden locks are dropped, so shown is true in each entry returned.
std::vector<LockView> ShownLocks(const nlohmann::json& state) {
    std::vector<LockView> locks;
    for (const auto& lock : state["locks"])
        if (lock["shown"] == true)
            locks.push_back({lock["row"], lock["index"], true, lock["buyable"], lock["price"]});
    return locks;
}

}  // namespace

TEST(EconomyDriver, EndlessModeLocksSellAtTheirPricesAndEveryVolleyCompletesALevel) {
    TempDir dir;
    // Goes at the head of both scripts, because a remote value is accepted only before the game
    // starts.
    const std::string endless = "remote use_level_based_gameplay false\n";

    const DriverRun first = RunDriver(
        dir.path(),
        endless + "until idle within 5\nstate\npress StartGame\nuntil idle within 30\nprefs\n");
    ASSERT_EQ(first.replies.size(), 6u) << first.rawOutput;
    // Taken from the state reply before the volley, so these are the locks of a fresh folder.
    const std::vector<LockView> fresh = ShownLocks(first.replies[2]);
    // Must be an ASSERT, as the loop below uses this size to index the five expected entries.
    ASSERT_EQ(fresh.size(), 5u);
    // Within a row the price climbs by a tenth of the row's first price: 80 and 88 in row 6, then
    // 160, 176 and 192 in row 7. Row 7 is already shown with its prices but can't be bought yet.
    const LockView expected[] = {{6, 0, true, true, 80},
                                 {6, 1, true, true, 88},
                                 {7, 0, true, false, 160},
                                 {7, 1, true, false, 176},
                                 {7, 2, true, false, 192}};
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(fresh[i].row, expected[i].row);
        EXPECT_EQ(fresh[i].index, expected[i].index);
        EXPECT_EQ(fresh[i].buyable, expected[i].buyable) << "lock " << i;
        EXPECT_EQ(fresh[i].price, expected[i].price) << "lock " << i;
    }
    EXPECT_EQ(Pref(Last(first), "Level"), 2);  // the volley completed level 1

    // The coins are set to exactly the price of the first lock, which tests the edge where the
    // balance equals the price. The second tap then asks 88 of an empty purse.
    const DriverRun second = RunDriver(dir.path(), endless +
                                                       "set-pref Collectable int 80\n"
                                                       "until idle within 5\n"
                                                       "tap lock 6 0\n"
                                                       "frames 30\n"
                                                       "state\n"
                                                       "prefs\n"
                                                       "tap lock 6 1\n"
                                                       "frames 5\n"
                                                       "state\n");
    ASSERT_EQ(second.replies.size(), 10u) << second.rawOutput;
    const nlohmann::json& bought = second.replies[5];
    EXPECT_EQ(Pref(second.replies[6], "Collectable"), 0);  // exactly enough
    // One of the five locks is gone, and no new one has appeared in its place.
    EXPECT_EQ(ShownLocks(bought).size(), 4u);
    EXPECT_EQ(bought["notEnoughMoney"], false);
    const auto locked = second.replies[6]["prefs"]["LockedCubes"]["value"];
    // True means locked here. The one purchase frees cubes 15 to 17 together, and cube 18 staying
    // locked shows that it stops there.
    for (int cube : {15, 16, 17}) EXPECT_EQ(locked[cube], false) << "cube " << cube;
    EXPECT_EQ(locked[18], true);
    EXPECT_EQ(second.replies[9]["notEnoughMoney"], true);  // 88 with no coins left
    // The refused purchase leaves the same number of locks on show as before the tap.
    EXPECT_EQ(ShownLocks(second.replies[9]).size(), 4u);
}
