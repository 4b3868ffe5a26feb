/*
 * Checks how a RemoteConfig reads a JSON settings file and answers typed lookups, with most of the
 * tests driven by tables of cases. The fixture gives each test its own temporary folder and
 * replaces spdlog's default logger with one that keeps messages in memory, so a test can assert
 * both the value returned and the number of warnings. A case usually takes a fresh capture, loads
 * a text or sets a value, looks a key up and then counts what was logged. That order matters,
 * because warnings are given once per key and a capture spanning two cases would mix their counts.
 * Values are compared as nlohmann::json, which lets one table hold ints, floats, bools and
 * strings.
 */
#include "platform/analytics/RemoteConfig.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <climits>
#include <fstream>
#include <limits>

// Selects the getter a table row exercises; the row's fallback must hold a JSON value of a type
// that getter's default can be read from.
enum class ConfigLookup { Int, Float, Bool, String };

// Gives the getter's name for the failure trace. The switch has no default label, so a compiler
// that checks switches can point out an enumerator added without a name.
static const char* LookupName(ConfigLookup lookup) {
    switch (lookup) {
        case ConfigLookup::Int:
            return "GetInt";
        case ConfigLookup::Float:
            return "GetFloat";
        case ConfigLookup::Bool:
            return "GetBool";
        case ConfigLookup::String:
            return "GetString";
    }
    return "?";
}

// Calls the getter the row asks for and wraps its result in JSON, so one comparison serves all
// four types. The fallback is converted first: a string fallback in an Int row would throw from
// get<int>() before the config is asked at all.
static nlohmann::json Lookup(const RemoteConfig& config, ConfigLookup lookup, std::string_view key,
                             const nlohmann::json& fallback) {
    switch (lookup) {
        case ConfigLookup::Int:
            return config.GetInt(key, fallback.get<int>());
        case ConfigLookup::Float:
            return config.GetFloat(key, fallback.get<float>());
        case ConfigLookup::Bool:
            return config.GetBool(key, fallback.get<bool>());
        case ConfigLookup::String:
            return config.GetString(key, fallback.get<std::string>());
    }
    return nullptr;
}

// Owns the temporary folder and the log capture. The default logger is global to the process, so
// it has to be put back after each test.
class RemoteConfigTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "remote-config-test-XXXXXX").string();
        // mkdtemp overwrites the X's inside the string itself, so the pattern must be a writable
        // string and holds the real folder name only after this call. A failure here keeps the
        // test body from running.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "remote_config.json";
        // Saved once, before the first capture. CaptureLog runs again within many tests, and
        // saving there would remember a capture logger instead of the real one.
        previousLogger_ = spdlog::default_logger();
        CaptureLog();
    }

    void TearDown() override {
        spdlog::set_default_logger(previousLogger_);
        std::error_code error;
        // The error_code overload reports a failed removal through its argument instead of
        // throwing out of the teardown.
        std::filesystem::remove_all(dir_, error);
    }

    // Starts a fresh capture, so each case counts only its own messages.
    void CaptureLog() {
        // Holds the last 64 messages; beyond that the oldest are overwritten, so a case that
        // logged more would be undercounted.
        logSink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
        spdlog::set_default_logger(
            std::make_shared<spdlog::logger>("remote-config-test", logSink_));
    }

    // Returns the captured messages of exactly this level, oldest first; an error would not be
    // counted among the warnings. Each payload is a view into the buffered message, so it is
    // copied by pointer and length into a string of its own.
    std::vector<std::string> Logged(spdlog::level::level_enum level) const {
        std::vector<std::string> messages;
        for (const auto& message : logSink_->last_raw()) {
            if (message.level == level) {
                messages.emplace_back(message.payload.data(), message.payload.size());
            }
        }
        return messages;
    }

    RemoteConfig Load(const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before FromFile opens the same path. Truncating drops the text of the previous case, and
        // binary mode keeps the byte count exact for the tests of the size bound.
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << text;
        return RemoteConfig::FromFile(file_);
    }

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::shared_ptr<spdlog::logger> previousLogger_;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> logSink_;
};

// One value, written as JSON text, and what a getter must make of it. Where warns is set, expected
// equals the fallback; in the other rows the two differ, so a lookup that wrongly fell back could
// not pass unnoticed.
struct LookupCase {
    const char* json;
    ConfigLookup lookup;
    nlohmann::json fallback;
    nlohmann::json expected;
    bool warns;
};

TEST_F(RemoteConfigTest, LookupsReadTheirOwnTypeAndFallBackOnAnythingElse) {
    const float kFloatMax = std::numeric_limits<float>::max();
    // Int rows cut fractions toward zero and apply the limits to the result: 2147483647.9 gives
    // INT_MAX, while 2147483648.0 falls back. Float rows expect the nearest float, hence 0.1f and
    // not 0.1, whose double differs; 1e-400 underflows to 0 and is accepted, 3.5e38 exceeds the
    // largest float and is not. Bool rows take only true and false, never 1 or 0.
    const LookupCase cases[] = {
        {"7", ConfigLookup::Int, 42, 7, false},
        {"-7", ConfigLookup::Int, 42, -7, false},
        {"-0", ConfigLookup::Int, 42, 0, false},
        {"4.7", ConfigLookup::Int, 42, 4, false},
        {"-4.7", ConfigLookup::Int, 42, -4, false},
        {"-0.5", ConfigLookup::Int, 42, 0, false},
        {"2147483647", ConfigLookup::Int, 42, INT_MAX, false},
        {"-2147483648", ConfigLookup::Int, 42, INT_MIN, false},
        {"2147483647.9", ConfigLookup::Int, 42, INT_MAX, false},
        {"-2147483648.9", ConfigLookup::Int, 42, INT_MIN, false},
        {"2147483648", ConfigLookup::Int, 42, 42, true},
        {"-2147483649", ConfigLookup::Int, 42, 42, true},
        {"2147483648.0", ConfigLookup::Int, 42, 42, true},
        {"18446744073709551615", ConfigLookup::Int, 42, 42, true},
        {"18446744073709551616", ConfigLookup::Int, 42, 42, true},
        {"1e300", ConfigLookup::Int, 42, 42, true},
        {"-1e300", ConfigLookup::Int, 42, 42, true},
        {"\"3\"", ConfigLookup::Int, 42, 42, true},
        {"true", ConfigLookup::Int, 42, 42, true},
        {"null", ConfigLookup::Int, 42, 42, true},
        {"[1]", ConfigLookup::Int, 42, 42, true},
        {"{\"value\": 1}", ConfigLookup::Int, 42, 42, true},

        {"1.5", ConfigLookup::Float, 0.25, 1.5, false},
        {"0.1", ConfigLookup::Float, 0.25, 0.1f, false},
        {"3", ConfigLookup::Float, 0.25, 3.0, false},
        {"-2", ConfigLookup::Float, 0.25, -2.0, false},
        {"1e-400", ConfigLookup::Float, 0.25, 0.0, false},
        {"3.4028234663852886e38", ConfigLookup::Float, 0.25, kFloatMax, false},
        {"18446744073709551615", ConfigLookup::Float, 0.25, 18446744073709551615.0f, false},
        {"3.5e38", ConfigLookup::Float, 0.25, 0.25, true},
        {"-3.5e38", ConfigLookup::Float, 0.25, 0.25, true},
        {"\"1.5\"", ConfigLookup::Float, 0.25, 0.25, true},
        {"false", ConfigLookup::Float, 0.25, 0.25, true},

        {"true", ConfigLookup::Bool, false, true, false},
        {"false", ConfigLookup::Bool, true, false, false},
        {"1", ConfigLookup::Bool, false, false, true},
        {"0", ConfigLookup::Bool, true, true, true},
        {"\"true\"", ConfigLookup::Bool, false, false, true},
        {"null", ConfigLookup::Bool, true, true, true},

        {"\"fast\"", ConfigLookup::String, "slow", "fast", false},
        {"\"\"", ConfigLookup::String, "slow", "", false},
        {"\"caf\\u00e9\"", ConfigLookup::String, "slow", "caf\xc3\xa9", false},
        {"3", ConfigLookup::String, "slow", "slow", true},
        {"null", ConfigLookup::String, "slow", "slow", true},
        {"[\"fast\"]", ConfigLookup::String, "slow", "slow", true},
    };
    for (const LookupCase& testCase : cases) {
        SCOPED_TRACE(fmt::format("{} on {}", LookupName(testCase.lookup), testCase.json));
        CaptureLog();
        // Doubled braces are fmt's escape for a single one, so the row "7" produces {"drop_speed":
        // 7}.
        RemoteConfig config = Load(fmt::format("{{\"drop_speed\": {}}}", testCase.json));
        // Holds for the null rows too: a key holding null is present, it merely has no usable
        // value.
        ASSERT_TRUE(config.Has("drop_speed"));
        EXPECT_EQ(Lookup(config, testCase.lookup, "drop_speed", testCase.fallback),
                  testCase.expected);
        // Asked again, as a frame loop would: the answer holds and the warning is not repeated.
        EXPECT_EQ(Lookup(config, testCase.lookup, "drop_speed", testCase.fallback),
                  testCase.expected);
        std::vector<std::string> warnings = Logged(spdlog::level::warn);
        // Must be an ASSERT, since warnings[0] is read next and would be out of bounds on an empty
        // list.
        ASSERT_EQ(warnings.size(), testCase.warns ? 1u : 0u);
        if (testCase.warns) {
            EXPECT_NE(warnings[0].find("drop_speed"), std::string::npos) << warnings[0];
        }
    }
}

// JSON text cannot hold these, but a test driver can set them.
TEST_F(RemoteConfigTest, NonFiniteNumbersReadAsTheDefault) {
    const double values[] = {std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (double value : values) {
        SCOPED_TRACE(fmt::format("{}", value));
        CaptureLog();
        RemoteConfig config;
        config.Set("gravity", value);
        EXPECT_EQ(config.GetInt("gravity", 9), 9);
        EXPECT_EQ(config.GetFloat("gravity", 9.5f), 9.5f);
        // Two getters of different types were refused, yet one warning is expected: the count goes
        // by key, not by key and type.
        EXPECT_EQ(Logged(spdlog::level::warn).size(), 1u) << "one warning per key";
    }
}

// Three bad lookups of "lives" give one warning and "speed" gives the second; "missing" and the
// valid "bonus" add none, which makes 2. Setting "lives" to another bad value lets it warn again,
// making 3, and the good value 4 leaves the count there.
TEST_F(RemoteConfigTest, EachMisconfiguredKeyWarnsOnceUntilItIsReplaced) {
    RemoteConfig config = Load(R"({"lives": "three", "speed": "fast", "bonus": 5})");
    config.GetInt("lives", 3);
    config.GetInt("lives", 3);
    config.GetFloat("lives", 3.f);
    config.GetInt("speed", 1);
    config.GetInt("missing", 1);
    EXPECT_EQ(config.GetInt("bonus", 0), 5);
    EXPECT_EQ(Logged(spdlog::level::warn).size(), 2u);

    config.Set("lives", "four");
    config.GetInt("lives", 3);
    EXPECT_EQ(Logged(spdlog::level::warn).size(), 3u) << "a new bad value is worth a new warning";
    config.Set("lives", 4);
    EXPECT_EQ(config.GetInt("lives", 3), 4);
    EXPECT_EQ(Logged(spdlog::level::warn).size(), 3u);
}

// A key that is not there is no misconfiguration, unlike one holding null, which the int, bool and
// string lookups warn about.
TEST_F(RemoteConfigTest, MissingKeyReadsAsTheDefaultQuietly) {
    RemoteConfig config = Load(R"({"other": 1})");
    EXPECT_FALSE(config.Has("drop_speed"));
    EXPECT_EQ(config.GetInt("drop_speed", 3), 3);
    EXPECT_EQ(config.GetFloat("drop_speed", 1.5f), 1.5f);
    EXPECT_TRUE(config.GetBool("drop_speed", true));
    EXPECT_EQ(config.GetString("drop_speed", "x"), "x");
    EXPECT_TRUE(Logged(spdlog::level::warn).empty());
}

// {"lives": 3, "pad": "xx...x"} of exactly that many bytes.
std::string PaddedTo(std::size_t bytes) {
    // The fixed parts take 21 and 2 bytes, so 30 bytes are filled with 7 x's. The size asked for
    // must be at least 23: below that the unsigned subtraction wraps around and the string
    // constructor throws.
    const std::string start = R"({"lives": 3, "pad": ")", end = "\"}";
    return start + std::string(bytes - start.size() - end.size(), 'x') + end;
}

// {"lives": 3, "k1": 0, ...}: that many values in all.
std::string WithValues(std::size_t count) {
    std::string text = R"({"lives": 3)";
    // Counting starts at 1 because "lives" is already the first value: a count of 3 gives "lives",
    // "k1" and "k2".
    for (std::size_t i = 1; i < count; ++i) text += ", \"k" + std::to_string(i) + "\": 0";
    return text + "}";
}

// A file is taken whole or not at all: several cases contain a well-formed "lives": 3 before the
// fault, and even that must not be readable afterwards.
TEST_F(RemoteConfigTest, UnusableFileGivesNoValuesAndOneWarning) {
    // Brackets are balanced, so this is valid JSON and nothing but its depth can make it unusable.
    std::string deepArray = std::string(100000, '[') + std::string(100000, ']');
    const std::pair<const char*, std::string> cases[] = {
        {"empty file", ""},
        {"unclosed object", R"({"lives": 3)"},
        {"trailing comma", R"({"lives": 3,})"},
        // nlohmann refuses numbers beyond double range, so the whole file is unreadable.
        {"number beyond double range", R"({"lives": 3, "gravity": 1e400})"},
        {"invalid UTF-8", "{\"lives\": \"\xff\xfe\"}"},
        {"binary", std::string("\0\x01\x02lives", 8)},
        {"array at the top", R"([{"lives": 3}])"},
        {"number at the top", "42"},
        {"null at the top", "null"},
        {"deeply nested arrays", deepArray},
        {"deeply nested and unclosed", std::string(100000, '[')},
        // Parsing is iterative, but reading the value back would recurse once per level.
        {"deeply nested under a key", "{\"lives\": " + deepArray + "}"},
        {"one level deeper than allowed",
         "{\"lives\": " + std::string(RemoteConfig::maxNesting, '[') +
             std::string(RemoteConfig::maxNesting, ']') + "}"},
        // A server answering with something else, or a runaway generator: no configuration is
        // this big, and the first frame must not wait for it.
        {"larger than a configuration", PaddedTo(RemoteConfig::maxFileBytes + 1)},
        {"more values than a configuration", WithValues(RemoteConfig::maxKeys + 1)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        CaptureLog();
        RemoteConfig config = Load(text);
        EXPECT_FALSE(config.Has("lives"));
        EXPECT_EQ(config.GetInt("lives", 5), 5);
        std::vector<std::string> warnings = Logged(spdlog::level::warn);
        // The capture covers both loading and the lookup above, so the single warning comes from
        // the load, and the lookup of the now missing key stays quiet.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file_.string()), std::string::npos) << warnings[0];
    }
}

// Counterpart of the two "+ 1" cases above: both bounds are inclusive, and a file exactly at
// either one is read without a warning.
TEST_F(RemoteConfigTest, AFileUpToTheBoundsIsRead) {
    for (const std::string& text :
         {PaddedTo(RemoteConfig::maxFileBytes), WithValues(RemoteConfig::maxKeys)}) {
        EXPECT_EQ(Load(text).GetInt("lives", 5), 3);
        EXPECT_TRUE(Logged(spdlog::level::warn).empty());
    }
}

// The file's object is the first level, so a key can hold maxNesting - 1 levels of arrays.
TEST_F(RemoteConfigTest, NestingUpToTheBoundIsRead) {
    const int levels = RemoteConfig::maxNesting - 1;
    RemoteConfig config =
        Load("{\"lives\": " + std::string(levels, '[') + "3" + std::string(levels, ']') + "}");
    // Only presence is checked, because asking for a number would meet an array and log a warning
    // of its own.
    EXPECT_TRUE(config.Has("lives"));
    EXPECT_TRUE(Logged(spdlog::level::warn).empty());
}

struct ParseCase {
    const char* name;
    std::string text;
    bool tooDeep;  // otherwise not JSON
};

// Calls the parser directly, without a file, to tell its two refusals apart by exception type. The
// million unclosed brackets must count as too deep, not as a syntax error, so the depth has to be
// noticed before the end of the text is reached.
TEST(RemoteConfigParse, RefusesTextThatIsNotJsonOrNestsTooDeep) {
    const int bound = RemoteConfig::maxNesting;
    const ParseCase cases[] = {
        {"unclosed", "[1, 2", false},
        {"plain words", "fast please", false},
        {"one level too deep", std::string(bound + 1, '[') + std::string(bound + 1, ']'), true},
        {"objects too deep",
         [bound] {
             std::string text;
             // Runs from 0 through bound, which opens bound + 1 objects, one more than allowed;
             // the same number of braces closes them.
             for (int i = 0; i <= bound; ++i) text += "{\"a\":";
             return text + "1" + std::string(bound + 1, '}');
         }(),
         true},
        {"very deep and unclosed", std::string(1000000, '['), true},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tooDeep) {
            EXPECT_THROW(RemoteConfig::ParseJson(c.text), RemoteConfig::NestedTooDeep);
        } else {
            EXPECT_THROW(RemoteConfig::ParseJson(c.text), nlohmann::json::parse_error);
        }
    }
    const std::string deepest = std::string(bound, '[') + std::string(bound, ']');
    // Here arrays may use all of the levels, as no enclosing object takes the first. dump() writes
    // without blanks by default, so getting the same text back shows that no level was lost.
    EXPECT_EQ(RemoteConfig::ParseJson(deepest).dump(), deepest);
}

struct DescribeCase {
    const char* name;
    nlohmann::json value;
    std::string described;  // what the warning says the key holds
};

// A warning shows what kind of value a key holds and how its text starts, never the whole of it.
TEST_F(RemoteConfigTest, WarningsDescribeAValueByItsTypeAndTheStartOfItsText) {
    nlohmann::json deep = 1;
    // Wraps the value 30 times. json::array says explicitly that an array is meant; plain braces
    // around a single json can be taken as a copy of it, depending on the compiler.
    for (int i = 0; i < 30; ++i) deep = nlohmann::json::array({std::move(deep)});
    // The quoted text is limited to 80 bytes before the dots. A long string shows its opening
    // quote and 79 x's; with 78 x's before a two-byte letter, the cut falls at 79 bytes so as not
    // to split that letter. The deep array needs 61 bytes and is shown in full.
    const DescribeCase cases[] = {
        {"string", "yes", "a string (\"yes\")"},
        {"long string", std::string(100000, 'x'), "a string (\"" + std::string(79, 'x') + "...)"},
        {"never cut inside a letter", std::string(78, 'x') + "\xc3\xa9",
         "a string (\"" + std::string(78, 'x') + "...)"},
        {"huge number", 1e30, "a number (1e+30)"},
        {"bool", true, "a boolean (true)"},
        {"null", nullptr, "null"},
        {"object", {{"a", 1}, {"b", {2, 3}}}, "an object ({\"a\":1,\"b\":[2,3]})"},
        {"deep array", deep,
         "an array (" + std::string(30, '[') + "1" + std::string(30, ']') + ")"},
        {"wide array", std::vector<int>(100000, 7),
         "an array ([" +
             [] {
                 // Grows from 1 character by 2 each round and stops at exactly 79, which with the
                 // opening bracket makes the 80 bytes shown.
                 std::string items = "7";
                 while (items.size() < 79) items += ",7";
                 return items;
             }() +
             "...)"},
    };
    for (const DescribeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CaptureLog();
        RemoteConfig config;
        config.Set("lives", c.value);
        EXPECT_EQ(config.GetInt("lives", 3), 3);
        const std::vector<std::string> warnings = Logged(spdlog::level::warn);
        ASSERT_EQ(warnings.size(), 1u);
        // Matching from "holds " through ", which" pins both ends of the description, so any extra
        // text after it would fail the test.
        EXPECT_NE(warnings[0].find("holds " + c.described + ", which"), std::string::npos)
            << warnings[0];
    }
}

struct RangeCase {
    const char* json;
    ConfigLookup lookup;
    nlohmann::json expected;  // the fallback is 5 and the range [1, 7] (0.5 to 7.5 for floats)
    bool warns;
};

// Values outside the range are not clamped: 8 reads as the default 5, not as 7. Both ends belong
// to the range, and for ints the fraction is cut off before the check, so 7.9 passes as 7. The
// float limits 0.5 and 7.5 are exact in binary, which makes the comparisons at the ends exact.
TEST_F(RemoteConfigTest, RangedLookupsReadValuesOutsideTheirRangeAsTheDefault) {
    const RangeCase cases[] = {
        {"1", ConfigLookup::Int, 1, false},
        {"7", ConfigLookup::Int, 7, false},
        {"7.9", ConfigLookup::Int, 7, false},
        {"0", ConfigLookup::Int, 5, true},
        {"8", ConfigLookup::Int, 5, true},
        {"-2147483648", ConfigLookup::Int, 5, true},
        {"\"3\"", ConfigLookup::Int, 5, true},
        {"0.5", ConfigLookup::Float, 0.5, false},
        {"7.5", ConfigLookup::Float, 7.5, false},
        {"0.49", ConfigLookup::Float, 5.0, true},
        {"7.51", ConfigLookup::Float, 5.0, true},
        {"-1e30", ConfigLookup::Float, 5.0, true},
        {"2147483647", ConfigLookup::Float, 5.0, true},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(fmt::format("{} on {}", LookupName(c.lookup), c.json));
        CaptureLog();
        RemoteConfig config = Load(fmt::format("{{\"drop_speed\": {}}}", c.json));
        // Both branches are wrapped in JSON so that they share a type; a bare int and float would
        // both become float. Any lookup other than Int is treated as Float here, so the table may
        // hold only these two.
        const nlohmann::json read =
            c.lookup == ConfigLookup::Int
                ? nlohmann::json(config.GetInt("drop_speed", 5, 1, 7))
                : nlohmann::json(config.GetFloat("drop_speed", 5.f, 0.5f, 7.5f));
        EXPECT_EQ(read, c.expected);
        const std::vector<std::string> warnings = Logged(spdlog::level::warn);
        ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_NE(warnings[0].find("drop_speed"), std::string::npos) << warnings[0];
        }
    }
}

// The folder exists but the file was never written. That is reported at info level, which keeps it
// apart from the warning an unusable file gets.
TEST_F(RemoteConfigTest, MissingFileIsNormalAndOnlyNoted) {
    RemoteConfig config = RemoteConfig::FromFile(dir_ / "absent.json");
    EXPECT_FALSE(config.Has("lives"));
    EXPECT_TRUE(Logged(spdlog::level::warn).empty());
    EXPECT_EQ(Logged(spdlog::level::info).size(), 1u);
}

TEST_F(RemoteConfigTest, FolderInPlaceOfTheFileWarnsOnce) {
    // Puts a folder at the path where the file is expected, so the path exists but has no text to
    // read; this must warn, unlike an absent file. The teardown removes it along with the rest.
    std::filesystem::create_directory(file_);
    RemoteConfig config = RemoteConfig::FromFile(file_);
    EXPECT_FALSE(config.Has("lives"));
    EXPECT_EQ(Logged(spdlog::level::warn).size(), 1u);
}
