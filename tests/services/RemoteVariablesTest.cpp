/*
 * Checks how the static values of RemoteVariables are filled from a remote configuration, and what
 * becomes of values that are absent, of the wrong type or out of range. A test puts a RemoteConfig
 * into a World's services and then adds the component, which has read it by the time AddComponent
 * returns, so the service must be wired in first. The outcome is compared with the built-in table
 * through ToJson(), and the captured log shows whether a refused value was reported. FindProblem
 * judges the same kind of values without a world. The values are static and outlive a world, so
 * the fixture resets them after each test.
 */
#include "services/RemoteVariables.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "platform/World.h"
#include "platform/analytics/RemoteConfig.h"
#include "support/LogCapture.h"

// Whole objects are compared with this table, so a key that only ToJson() or only the table has
// fails the tests too. JSON numbers compare by value, so 4 equals 4.0, but 0.055 is a double here
// and a float widened as it stands would not equal it.
static const nlohmann::json builtInValues = {
    {"interstitial_wait_time", 120},
    {"interstitial_start_level", 1},
    {"ball_damage_start_price", 50},
    {"ball_count_start_price", 500},
    {"income_start_price", 100},
    {"jump_speed", 0.055},
    {"launch_speed", 1},
    {"loading_screen_time", 4},
    {"rate_us_level", 1},
    {"popup_frequency", 7},
    {"no_thanks_delay", 2.5},
    {"gift_box_frequency", 3},
    {"leaderboard_decrease_time", 10},
    {"pop_up_delay", 0.5},
    {"use_level_based_gameplay", true},
    {"use_meter", true},
    {"use_free_rows", false},
    {"colored_row_count", 3},
    {"show_leaderboard_tutorial", true},
    {"leaderboard_tutorial_level", 2},
};

// Gives each test a folder of its own and leaves the static values as they were before any file
// was read.
class RemoteVariablesTest : public ::testing::Test {
protected:
    RemoteVariablesTest() {
        // mkdtemp writes the unique name over the six X's in place, so it needs a writable string;
        // folder takes its own copy before pattern goes out of scope.
        std::string pattern = (std::filesystem::temp_directory_path() / "pyramid-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    ~RemoteVariablesTest() override {
        // Without this a value read by one test, such as a jump_speed of 0.1, would still stand
        // when the next one starts.
        RemoteVariables::ResetValues();
        std::error_code error;
        // The overload with an error code reports a failure there instead of throwing, and an
        // exception leaving a destructor would end the whole test run.
        std::filesystem::remove_all(folder, error);
    }

    // The remote file as the app reads it; none at all when text is empty.
    RemoteConfig Load(const std::optional<std::string>& text) {
        const std::filesystem::path file = folder / "remote_config.json";
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before FromFile reads it.
        if (text) std::ofstream(file) << *text;
        return RemoteConfig::FromFile(file);
    }

    // Set world.services.remoteConfig before calling this: the callers check the values straight
    // afterwards, without running a frame.
    GameObject& CreateRemoteVariables(World& world) {
        GameObject& object = world.CreateObject("RemoteVariables");
        object.AddComponent<RemoteVariables>();
        return object;
    }

    std::filesystem::path folder;
};

// One remote file and what reading it must give.
struct FileCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters and digits.
    const char* name;
    std::optional<std::string> text;
    // Must be an object even when nothing differs: an empty pair of braces would make a JSON null,
    // which update() refuses with an exception.
    nlohmann::json changed;    // what differs from the built-in values
    const char* warningNames;  // the key or file a warning names; null for none
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would show the struct
// as raw bytes.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class RemoteVariablesByFile : public RemoteVariablesTest,
                              public ::testing::WithParamInterface<FileCase> {};

TEST_P(RemoteVariablesByFile, ReadTheFileWithTheBuiltInValuesAsFallback) {
    // Created before the component, so that it is listening when the values are read.
    LogCapture log;
    World world;
    RemoteConfig remoteConfig = Load(GetParam().text);
    world.services.remoteConfig = &remoteConfig;

    CreateRemoteVariables(world);

    nlohmann::json expected = builtInValues;
    // Replaces the keys that changed and keeps the rest: for FractionalLoadingTime only
    // loading_screen_time goes from 4 to 2.
    expected.update(GetParam().changed);
    EXPECT_EQ(RemoteVariables::ToJson(), expected);
    if (GetParam().warningNames) {
        // Must stop the test when it fails, since the next line indexes the first warning.
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find(GetParam().warningNames), std::string::npos);
    } else {
        EXPECT_TRUE(log.Warnings().empty());
    }
}

// A fraction for a whole-number key is cut without a warning, 2.7 to 2. A number too large for its
// type, 1e300 for an int or -1e300 for a float, leaves the built-in value and warns by key. A file
// that cannot be parsed gives nothing at all: in Malformed the complete jump_speed before the
// error is dropped too, and the warning names the file.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoteVariablesByFile,
    ::testing::Values(
        FileCase{"NoFile", std::nullopt, nlohmann::json::object(), nullptr},
        FileCase{"SomeKeys",
                 R"({"jump_speed": 0.1, "use_free_rows": true, "popup_frequency": 0})",
                 {{"jump_speed", 0.1}, {"use_free_rows", true}, {"popup_frequency", 0}},
                 nullptr},
        FileCase{"FractionalLoadingTime",
                 R"({"loading_screen_time": 2.7})",
                 {{"loading_screen_time", 2}},
                 nullptr},
        FileCase{"ZeroTurnsOffOrWaitsNot",
                 R"({"interstitial_wait_time": 0, "gift_box_frequency": 0})",
                 {{"interstitial_wait_time", 0}, {"gift_box_frequency", 0}},
                 nullptr},
        FileCase{"EndsOfTheRanges",
                 R"({"colored_row_count": 7, "jump_speed": 10, "launch_speed": 0.001,
                     "ball_damage_start_price": 1, "income_start_price": 1000000000})",
                 {{"colored_row_count", 7},
                  {"jump_speed", 10},
                  {"launch_speed", 0.001},
                  {"ball_damage_start_price", 1},
                  {"income_start_price", 1000000000}},
                 nullptr},
        FileCase{"HugeInt", R"({"ball_count_start_price": 1e300})", nlohmann::json::object(),
                 "ball_count_start_price"},
        FileCase{"HugeFloat", R"({"launch_speed": -1e300})", nlohmann::json::object(),
                 "launch_speed"},
        FileCase{"WrongType", R"({"use_meter": "yes"})", nlohmann::json::object(), "use_meter"},
        FileCase{"Malformed", R"({"jump_speed": 0.1,)", nlohmann::json::object(),
                 "remote_config.json"},
        FileCase{"NestedTooDeep",
                 "{\"jump_speed\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
                 nlohmann::json::object(), "remote_config.json"}),
    [](const auto& info) { return std::string(info.param.name); });

// One key with a value that has the right type but lies outside what the key takes.
struct OutOfRangeCase {
    const char* name;
    const char* key;
    // Held as JSON and not as text, because NaN and infinity have no spelling in a JSON file.
    nlohmann::json value;
};

void PrintTo(const OutOfRangeCase& c, std::ostream* out) { *out << c.name; }

class RemoteValueOutOfRange : public RemoteVariablesTest,
                              public ::testing::WithParamInterface<OutOfRangeCase> {};

// Values no turn can be played with: an apex that cannot be opened, balls that never arrive,
// upgrades that pay the buyer.
TEST_P(RemoteValueOutOfRange, ReadsAsTheBuiltInValueWithOneWarning) {
    LogCapture log;
    World world;
    RemoteConfig remoteConfig;
    // Set directly rather than through Load(), which is the only way to bring in the NaN and
    // infinite cases.
    remoteConfig.Set(GetParam().key, GetParam().value);
    world.services.remoteConfig = &remoteConfig;

    CreateRemoteVariables(world);

    EXPECT_EQ(RemoteVariables::ToJson(), builtInValues);
    ASSERT_EQ(log.Warnings().size(), 1u);
    // The warning has to name the key, so that whoever edits the remote values can find the bad
    // one.
    EXPECT_NE(log.Warnings()[0].find(GetParam().key), std::string::npos) << log.Warnings()[0];
    // What the game would not play, a tuning run refuses to report on.
    const auto problem = RemoteVariables::FindProblem({{GetParam().key, GetParam().value}});
    // Stops here when nothing was found, because the next line dereferences the optional.
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->key, GetParam().key);
}

// Several cases sit just past an accepted end: 8 coloured rows where 7 pass, a price of 0 where 1
// passes. 2147483647 fits an int and is still refused as a price, the top being 1000000000. NaN
// compares false with everything, so a check for "below the low end or above the high end" would
// let it through; the check has to ask whether the value is inside.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteValueOutOfRange,
    ::testing::Values(
        OutOfRangeCase{"NoColoredRow", "colored_row_count", 0},
        OutOfRangeCase{"NegativeColoredRows", "colored_row_count", -1},
        OutOfRangeCase{"MoreColoredRowsThanTheBoard", "colored_row_count", 8},
        OutOfRangeCase{"EndlessPairPause", "jump_speed", 1e30},
        OutOfRangeCase{"IntMaxPairPause", "jump_speed", 2147483647},
        OutOfRangeCase{"NoPairPause", "jump_speed", 0},
        OutOfRangeCase{"NegativePairPause", "jump_speed", -0.055},
        OutOfRangeCase{"NaNPairPause", "jump_speed", std::numeric_limits<double>::quiet_NaN()},
        OutOfRangeCase{"EndlessLaunch", "launch_speed", 1e30},
        OutOfRangeCase{"IntMaxLaunch", "launch_speed", 2147483647},
        OutOfRangeCase{"InstantLaunch", "launch_speed", 0},
        OutOfRangeCase{"InfiniteLaunch", "launch_speed", std::numeric_limits<double>::infinity()},
        OutOfRangeCase{"NegativeDamagePrice", "ball_damage_start_price", -50},
        OutOfRangeCase{"FreeDamage", "ball_damage_start_price", 0},
        OutOfRangeCase{"NegativeBallCountPrice", "ball_count_start_price", -2147483648LL},
        OutOfRangeCase{"UnbuyableIncome", "income_start_price", 2147483647},
        OutOfRangeCase{"NegativeLoadingTime", "loading_screen_time", -1},
        OutOfRangeCase{"HourLongLoading", "loading_screen_time", 3600},
        OutOfRangeCase{"NegativeInterstitialWait", "interstitial_wait_time", -5},
        OutOfRangeCase{"NegativeLeaderboardPause", "leaderboard_decrease_time", -1},
        OutOfRangeCase{"NegativePopupFrequency", "popup_frequency", -7},
        OutOfRangeCase{"NegativeGiftFrequency", "gift_box_frequency", -3},
        OutOfRangeCase{"NegativePopupDelay", "pop_up_delay", -0.5},
        OutOfRangeCase{"DayLongDecline", "no_thanks_delay", 86400},
        OutOfRangeCase{"LevelZeroReview", "rate_us_level", 0},
        OutOfRangeCase{"LevelZeroInterstitials", "interstitial_start_level", 0},
        OutOfRangeCase{"NegativeTutorialLevel", "leaderboard_tutorial_level", -2}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads the fields themselves, where the other tests go through ToJson(), so a field tied to the
// wrong key shows here. The speeds are compared with float literals because 0.055f and the double
// 0.055 are not equal.
TEST_F(RemoteVariablesTest, EveryFieldHoldsItsBuiltInValueWithoutAFile) {
    World world;
    RemoteConfig remoteConfig = Load(std::nullopt);
    world.services.remoteConfig = &remoteConfig;
    CreateRemoteVariables(world);

    EXPECT_EQ(RemoteVariables::interstitialWaitTime, 120);
    EXPECT_EQ(RemoteVariables::jumpSpeed, 0.055f);
    EXPECT_EQ(RemoteVariables::loadingScreenTime, 4.f);
    EXPECT_EQ(RemoteVariables::no_thanks_delay, 2.5f);
    EXPECT_TRUE(RemoteVariables::use_level_based_gameplay);
    EXPECT_FALSE(RemoteVariables::use_free_rows);
    EXPECT_EQ(RemoteVariables::colored_row_count, 3);
    EXPECT_EQ(RemoteVariables::leaderboard_tutorial_level, 2);
}

// Unlike a missing file, which is silent, a missing service is worth one warning.
TEST_F(RemoteVariablesTest, WithoutAServiceTheBuiltInValuesHoldAndAWarningSaysSo) {
    LogCapture log;
    World world;
    CreateRemoteVariables(world);
    EXPECT_EQ(RemoteVariables::ToJson(), builtInValues);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

// The values are read once per run: a later scene's copy removes itself and reads nothing.
TEST_F(RemoteVariablesTest, TheFirstObjectSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    World world;
    RemoteConfig remoteConfig;
    remoteConfig.Set("jump_speed", 0.1);
    world.services.remoteConfig = &remoteConfig;
    // Both scenes create the object, as a player would meet it when moving from one to the other;
    // the functions run when their scene is loaded.
    world.scenes.AddToBuild("Controller Level", [this](World& w) { CreateRemoteVariables(w); });
    world.scenes.AddToBuild("Level 1", [this](World& w) { CreateRemoteVariables(w); });

    ASSERT_TRUE(world.LoadSceneNow("Controller Level"));
    RemoteVariables* first = RemoteVariables::instance;
    // Changed between the two loads, so a second read would show as 0.2 in the last check of
    // jumpSpeed.
    remoteConfig.Set("jump_speed", 0.2);
    ASSERT_TRUE(world.LoadSceneNow("Level 1"));
    // Runs a frame before the objects are counted, to give the copy's removal time to take effect.
    world.Step(1.0 / 60);

    EXPECT_EQ(RemoteVariables::instance, first);
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_EQ(RemoteVariables::jumpSpeed, 0.1f);

    // Destroying the survivor must clear the static pointer, or it would be left pointing at a
    // destroyed component.
    world.Destroy(first->gameObject());
    world.Step(1.0 / 60);
    EXPECT_EQ(RemoteVariables::instance, nullptr);
}

// A set of values for FindProblem and the first complaint expected, if any.
struct ProblemCase {
    const char* name;
    nlohmann::json values;
    const char* key;     // the key refused; null when every value is played as given
    const char* wanted;  // a part of what it takes; empty for a key the game does not know
};

void PrintTo(const ProblemCase& c, std::ostream* out) { *out << c.name; }

// Needs no fixture: FindProblem takes the values as an argument, so no file, world or reset is
// involved.
class RemoteValueProblems : public ::testing::TestWithParam<ProblemCase> {};

// A tuning run checks its files before it plays: what the game plays as given passes, up to the
// ends of each range; anything it would read otherwise is named, with what the key takes.
TEST_P(RemoteValueProblems, NameTheFirstValueNotPlayedAsGiven) {
    const std::optional<RemoteVariables::Problem> problem =
        RemoteVariables::FindProblem(GetParam().values);
    if (!GetParam().key) {
        // The streamed operands are evaluated only when the expectation fails, which is when
        // problem holds a value, so dereferencing it here is sound.
        EXPECT_FALSE(problem.has_value()) << problem->key << " must be " << problem->wanted;
        return;
    }
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->key, GetParam().key);
    // Searching for an empty text succeeds in any string, so the unknown key needs an exact
    // comparison to check anything.
    if (std::string(GetParam().wanted).empty())
        EXPECT_EQ(problem->wanted, "");
    else
        EXPECT_NE(problem->wanted.find(GetParam().wanted), std::string::npos) << problem->wanted;
}

// The check is stricter than the reading: loading_screen_time 2.7 is played as 2, which is not as
// given, so it is named here although the file test reads it without a warning. What counts is the
// value and not its spelling: 250.0 passes for a whole number and 250.5 does not. In UnknownKey
// the valid jump_speed is passed over and the other key reported.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteValueProblems,
    ::testing::Values(
        ProblemCase{"None", nlohmann::json::object(), nullptr, ""},
        ProblemCase{"EveryBuiltInValue", builtInValues, nullptr, ""},
        ProblemCase{"EndsOfTheRanges",
                    {{"colored_row_count", 7},
                     {"jump_speed", 10},
                     {"launch_speed", 0.001},
                     {"ball_damage_start_price", 1},
                     {"income_start_price", 1000000000},
                     {"popup_frequency", 0}},
                    nullptr, ""},
        ProblemCase{"WholeFloatForAnInt", {{"ball_count_start_price", 250.0}}, nullptr, ""},
        ProblemCase{"IntForAFloat", {{"jump_speed", 1}}, nullptr, ""},
        ProblemCase{"UnknownKey", {{"jump_speed", 0.1}, {"speed_of_light", 3}}, "speed_of_light",
                    ""},
        ProblemCase{"PriceAsText", {{"ball_count_start_price", "250"}}, "ball_count_start_price",
                    "a whole number from 1 to 1000000000"},
        ProblemCase{"PriceWithAFraction", {{"ball_count_start_price", 250.5}},
                    "ball_count_start_price", "a whole number"},
        ProblemCase{"PriceBeyondItsRange", {{"income_start_price", 1000000001}},
                    "income_start_price", "from 1 to 1000000000"},
        ProblemCase{"SecondsWithAFraction", {{"loading_screen_time", 2.7}}, "loading_screen_time",
                    "a whole number from 0 to 60 of seconds"},
        ProblemCase{"FloatAsText", {{"jump_speed", "fast"}}, "jump_speed",
                    "a number from 0.001 to 10"},
        ProblemCase{"BoolAsANumber", {{"use_meter", 1}}, "use_meter", "true or false"},
        ProblemCase{"Null", {{"gift_box_frequency", nullptr}}, "gift_box_frequency",
                    "a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });
