/*
 * Checks how ParseCommandLine turns a list of flags into either an Options value for a run or a
 * CommandLineExit with a code and a message. A test builds a CommandLineFiles, whose temporary
 * folder holds small script and settings files, good and bad. Its flags usually go through
 * WithFiles, which turns FILE: names into real paths in that folder, and then through Parse, which
 * puts the program name in front. The BadFlags table pairs refused command lines with a piece of
 * the message they must give, and the tests after it take accepted ones, many at the very limits
 * of their ranges.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// The flags after the program name, each element one argument as the shell would pass it.
std::variant<Options, CommandLineExit> Parse(const std::vector<std::string>& flags) {
    // Element 0 stands for the program name, as in main. The other pointers borrow the characters
    // of flags, so they are good only while the caller's vector lives, which covers the call
    // below.
    std::vector<const char*> argv{"pyramid"};
    for (const std::string& flag : flags) argv.push_back(flag.c_str());
    // The count includes the program name. No null pointer closes the array as it does for main,
    // so the parser has to stop by the count.
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The input files of one test, written afresh into a temporary folder of its own, so that a case
// cannot see what another one left behind. The object must stay alive until parsing is done,
// because the flags name files inside that folder.
class CommandLineFiles {
public:
    CommandLineFiles() {
        // One driver command. The replay cases name this same file as their replay, and one of
        // them is accepted, so the parser does not judge a replay by its contents.
        Write("script.txt", "state\n");
        // Names just two keys, so that a test can see the other settings keep their built-in
        // values.
        Write("object.json", R"({"ads_ready": false, "backend_url": null})");
        // Valid JSON whose top level is not an object, which has to be told apart from text that
        // is not JSON.
        Write("array.json", "[1, 2]");
        // Stops where the value should begin, so that parsing itself fails.
        Write("broken.json", "{\"ad_app_key\": ");
        // A known key with a good value stands beside the unknown one: a single unknown key is
        // enough to refuse the whole file.
        Write("unknown.json", R"({"ad_app_key": "k", "speed_of_light": 3})");
        Write("wrong-type.json", R"({"ads_ready": "yes"})");
        // The message must name this value as an array and not print it, or the brackets would eat
        // into the length allowed for one line.
        Write("nested.json",
              R"({"application_id": [[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]})");
        Write("empty-id.json", R"({"application_id": ""})");
        // 1e300 fits in a double, so it can be read as a number and is refused for its size, with
        // 1e+300 in the message.
        Write("slow-banner.json", R"({"ad_banner_load_seconds": 1e300})");
        Write("software.json", R"({"renderer": "software"})");
        Write("fast-renderer.json", R"({"renderer": "fast"})");
        // The accepted address: an IPv6 host in brackets, a port and a trailing slash, which is
        // not counted as a path.
        Write("backend.json", R"({"backend_url": "https://[::1]:8443/"})");
        Write("backend-path.json", R"({"backend_url": "https://example.org/api"})");
        Write("backend-http.json", R"({"backend_url": "http://example.org"})");
        Write("backend-port.json", R"({"backend_url": "https://example.org:65536"})");
        Write("backend-user.json", R"({"backend_url": "https://user@example.org"})");
        Write("backend-no-host.json", R"({"backend_url": "https://"})");
        // 11e308 is 1.1e309, above the largest double of about 1.8e308, so it fails while being
        // read, before a range check could see it. The value 1e300 above takes the other way.
        Write("huge-number.json", R"({"ad_banner_load_seconds": 11e308})");
        // Nobody opens the writing end, so a parser that opened this pipe for plain blocking
        // reading would wait forever. The script test passes only if parsing returns without that.
        mkfifo((dir.path() / "fifo").c_str(), 0600);
    }
    // Joins the name to the folder and does not look whether the file exists, so it also serves
    // for missing files such as none.txt and for outputs such as a.png.
    std::string operator()(const std::string& name) const { return (dir.path() / name).string(); }
    // The same folder that holds the input files; WithFiles hands it out as the data folder.
    std::string data() const { return dir.path().string(); }

private:
    // The stream is a temporary that is closed at the end of the statement, so the text is on disk
    // before the parser opens the file.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / name) << text;
    }
    // Built before the constructor's body runs, which is why the Write calls there already have a
    // folder.
    TempDir dir;
};

// 300 digits are far beyond a uint64 but still a finite double, so the same text can be tried as a
// seed and as a number of seconds. Quoted whole it would break the limit on message length; the
// expected quote is 20 nines and an ellipsis.
const std::string hugeNumber(300, '9');

// One refused command line. The test runs once per value of this type.
struct BadFlagsCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::vector<std::string> flags;  // "FILE:x" is the file x of the fixture
    const char* error;               // a part of the message
};

// GoogleTest finds this through the argument's type, so it must stay in the same namespace as the
// struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const BadFlagsCase& c, std::ostream* out) { *out << c.name; }

// Keeps no state of its own: the files are made in the test body, since the FILE: paths are known
// only once the folder exists.
class BadFlags : public testing::TestWithParam<BadFlagsCase> {};

// Prepares the flags of a case for Parse. With the folder at /t/x, {"--record", "FILE:a.replay"}
// becomes {"--data-dir", "/t/x", "--record", "/t/x/a.replay"}.
std::vector<std::string> WithFiles(const std::vector<std::string>& flags,
                                   const CommandLineFiles& files) {
    // The folder is added only when the case names neither --data-dir nor --replay. DataDirEmpty
    // therefore tests its own empty name, and ReplayWithAnotherFolder is refused for the folder it
    // gives itself.
    std::vector<std::string> expanded;
    // A replay has a folder of its own and takes no other.
    if (std::find(flags.begin(), flags.end(), "--data-dir") == flags.end() &&
        std::find(flags.begin(), flags.end(), "--replay") == flags.end())
        expanded = {"--data-dir", files.data()};
    // rfind with position 0 can match only at the start, so this asks whether the flag begins with
    // FILE:, and substr(5) drops those five characters. The text FILE: further inside a flag stays
    // as it is.
    for (const std::string& flag : flags)
        expanded.push_back(flag.rfind("FILE:", 0) == 0 ? files(flag.substr(5)) : flag);
    return expanded;
}

// Every bad command line ends the run before anything is touched: exit code 2 and one line
// that says what is wrong, with the bad value quoted short.
TEST_P(BadFlags, ExitWithTwoAndOneShortLine) {
    // Declared before parsing and kept to the end, since the length check below asks it for the
    // folder again.
    const CommandLineFiles files;
    const auto parsed = Parse(WithFiles(GetParam().flags, files));
    // get_if gives a null pointer when the parser returned Options, which means that a bad command
    // line was accepted.
    const auto* exit = std::get_if<CommandLineExit>(&parsed);
    // Has to be an ASSERT: the lines below read through the pointer.
    ASSERT_NE(exit, nullptr) << "accepted";
    EXPECT_EQ(exit->exitCode, 2);
    const std::string& message = exit->message;
    EXPECT_EQ(message.rfind("pyramid: ", 0), 0u) << message;
    // The first newline must also be the last character, so the message is exactly one line. An
    // empty message would pass here, because npos equals 0 - 1 in size_t, but the prefix check
    // above has already failed it.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    EXPECT_NE(message.find(GetParam().error), std::string::npos) << message;
    // The folder's length is added because a message may quote a path in it, and that length
    // differs between machines. The remaining 200 characters are too few for the 300 digits of
    // hugeNumber.
    EXPECT_LT(message.size(), 200u + files.data().size()) << message;
}

// Many cases start from an otherwise complete command line, often --headless --autoplay 1, so that
// the flag under test is what gets refused. Numbers sit just past a limit: seed
// 18446744073709551616 is 2^64, one more than a uint64 holds, and autoplay 2147483648 is one more
// than an int holds. For the safe area, 10 + 540 = 550 passes the width of 540 and 61 + 900 = 961
// passes the height of 960, while with 2147483647 four times the sum X + W would not fit an int.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadFlags,
    testing::Values(
        BadFlagsCase{"UnknownFlag", {"--no-such-flag"}, "unknown argument \"--no-such-flag\""},
        BadFlagsCase{"LongUnknownWord", {hugeNumber}, "\"99999999999999999999…\""},
        BadFlagsCase{"HeadlessAlone", {"--headless"}, "--headless needs"},
        BadFlagsCase{"SeedNegative", {"--headless", "--autoplay", "1", "--seed", "-1"}, "\"-1\""},
        BadFlagsCase{"SeedBeyondUint64",
                     {"--headless", "--autoplay", "1", "--seed", "18446744073709551616"},
                     "from 0 to 18446744073709551615"},
        BadFlagsCase{"SeedEmpty", {"--headless", "--autoplay", "1", "--seed", ""}, "not \"\""},
        BadFlagsCase{"SeedWithSpace", {"--headless", "--autoplay", "1", "--seed", " 7"}, "--seed"},
        BadFlagsCase{"SeedHuge",
                     {"--headless", "--autoplay", "1", "--seed", hugeNumber},
                     "\"99999999999999999999…\""},
        BadFlagsCase{
            "SeedWord", {"--headless", "--autoplay", "1", "--seed", "banana"}, "\"banana\""},
        BadFlagsCase{"AutoplayZero", {"--headless", "--autoplay", "0"}, "--autoplay must be"},
        BadFlagsCase{
            "AutoplayBeyondInt", {"--headless", "--autoplay", "2147483648"}, "--autoplay must be"},
        BadFlagsCase{"AutoplayFraction", {"--headless", "--autoplay", "1.5"}, "--autoplay must be"},
        BadFlagsCase{"StyleUnknown",
                     {"--headless", "--autoplay", "1", "--style", "thrifty"},
                     "--style must be one of cheapest-first, save-for-ball-count"},
        BadFlagsCase{"StyleWithoutAutoplay",
                     {"--headless", "--script", "-", "--style", "locks-first"},
                     "--style requires --autoplay"},
        BadFlagsCase{"AfterNan",
                     {"--headless", "--screenshot", "FILE:a.png", "--after", "nan"},
                     "--after must be"},
        BadFlagsCase{"AfterHuge",
                     {"--headless", "--screenshot", "FILE:a.png", "--after", "1e308"},
                     "up to 86400"},
        BadFlagsCase{"AfterBeyondADay",
                     {"--headless", "--screenshot", "FILE:a.png", "--after", "86400.5"},
                     "--after must be"},
        BadFlagsCase{"AfterNegative",
                     {"--headless", "--screenshot", "FILE:a.png", "--after", "-1"},
                     "--after must be"},
        BadFlagsCase{"AfterInfinite",
                     {"--headless", "--screenshot", "FILE:a.png", "--after", "inf"},
                     "--after must be"},
        BadFlagsCase{"AfterWithoutScreenshot",
                     {"--headless", "--autoplay", "1", "--after", "1"},
                     "--after requires --screenshot"},
        BadFlagsCase{"QuitAfterZero", {"--quit-after", "0"}, "--quit-after must be"},
        BadFlagsCase{"QuitAfterNan", {"--quit-after", "nan"}, "--quit-after must be"},
        BadFlagsCase{"QuitAfterHuge", {"--quit-after", hugeNumber}, "\"99999999999999999999…\""},
        BadFlagsCase{"QuitAfterHeadless",
                     {"--headless", "--autoplay", "1", "--quit-after", "5"},
                     "--quit-after"},
        BadFlagsCase{"FullscreenHeadless",
                     {"--headless", "--autoplay", "1", "--fullscreen"},
                     "--fullscreen"},
        BadFlagsCase{"RendererUnknown", {"--renderer", "fast"}, "--renderer"},
        BadFlagsCase{"RendererHeadless",
                     {"--headless", "--autoplay", "1", "--renderer", "gpu"},
                     "--renderer is for the window"},
        BadFlagsCase{"SettingsRendererUnknown",
                     {"--settings", "FILE:fast-renderer.json"},
                     "renderer must be \"auto\", \"software\" or \"gpu\", not the string \"fast\""},
        BadFlagsCase{"DataDirEmpty",
                     {"--headless", "--autoplay", "1", "--data-dir", ""},
                     "--data-dir needs a name"},
        BadFlagsCase{"RemoteConfigEmpty",
                     {"--headless", "--autoplay", "1", "--remote-config", ""},
                     "--remote-config needs a name"},
        BadFlagsCase{"ScriptEmpty", {"--headless", "--script", ""}, "--script needs a name"},
        BadFlagsCase{
            "ScriptMissing", {"--headless", "--script", "FILE:none.txt"}, "cannot read script"},
        BadFlagsCase{"ScriptFolder", {"--headless", "--script", "/tmp"}, "it is a folder"},
        BadFlagsCase{"ScriptWithoutHeadless", {"--script", "-"}, "--script requires --headless"},
        BadFlagsCase{
            "ScriptAndAutoplay", {"--headless", "--script", "-", "--autoplay", "3"}, "excludes"},
        BadFlagsCase{"ScriptAndScreenshot",
                     {"--headless", "--script", "-", "--screenshot", "FILE:a.png"},
                     "excludes"},
        BadFlagsCase{"AutoplayAndScreenshot",
                     {"--headless", "--autoplay", "3", "--screenshot", "FILE:a.png"},
                     "excludes"},
        BadFlagsCase{"ScreenshotOnADevice",
                     {"--headless", "--screenshot", "/dev/full"},
                     "not a regular file"},
        BadFlagsCase{"ScreenshotInAMissingFolder",
                     {"--headless", "--screenshot", "FILE:no/such/folder.png"},
                     "no folder"},
        BadFlagsCase{"ScreenshotInAWindowWithoutStep",
                     {"--screenshot", "FILE:a.png"},
                     "--screenshot in a window needs --at-step"},
        BadFlagsCase{"AfterInAWindow",
                     {"--screenshot", "FILE:a.png", "--after", "1"},
                     "--after is for headless runs"},
        BadFlagsCase{"AtStepHeadless",
                     {"--headless", "--screenshot", "FILE:a.png", "--at-step", "5"},
                     "excludes --at-step"},
        BadFlagsCase{"AtStepZero", {"--screenshot", "FILE:a.png", "--at-step", "0"}, "from 1"},
        BadFlagsCase{"AtStepWithoutScreenshot", {"--at-step", "5"}, "requires --screenshot"},
        BadFlagsCase{"RecordInAMissingFolder",
                     {"--headless", "--autoplay", "1", "--record", "FILE:no/such/folder.replay"},
                     "cannot write the replay"},
        BadFlagsCase{"RecordAFolder", {"--record", "/tmp"}, "cannot write the replay"},
        BadFlagsCase{"ReplayMissing", {"--replay", "FILE:none.replay"}, "cannot read replay"},
        BadFlagsCase{"ReplayEmptyName", {"--replay", ""}, "--replay needs a name"},
        BadFlagsCase{"ReplayWithASeed", {"--replay", "FILE:script.txt", "--seed", "3"}, "excludes"},
        BadFlagsCase{"ReplayWithAnotherFolder",
                     {"--replay", "FILE:script.txt", "--data-dir", "/tmp"},
                     "excludes"},
        BadFlagsCase{"ReplayWithSettings",
                     {"--replay", "FILE:script.txt", "--settings", "FILE:object.json"},
                     "excludes"},
        BadFlagsCase{"ReplayAndRecord",
                     {"--replay", "FILE:script.txt", "--record", "FILE:again.replay"},
                     "excludes"},
        BadFlagsCase{"ReplayAndAutoplay",
                     {"--headless", "--replay", "FILE:script.txt", "--autoplay", "3"},
                     "excludes"},
        BadFlagsCase{"UntilStepWithoutReplay",
                     {"--headless", "--autoplay", "1", "--until-step", "5"},
                     "--until-step requires --replay"},
        BadFlagsCase{"UntilStepBeyondAnyReplay",
                     {"--replay", "FILE:script.txt", "--until-step", "2147483648"},
                     "from 1 to 2147483647"},
        BadFlagsCase{"SettingsMissing",
                     {"--headless", "--autoplay", "1", "--settings", "FILE:no.json"},
                     "cannot read settings"},
        BadFlagsCase{"SettingsEmptyName",
                     {"--headless", "--autoplay", "1", "--settings", ""},
                     "--settings needs a name"},
        BadFlagsCase{"SettingsFolder",
                     {"--headless", "--autoplay", "1", "--settings", "/tmp"},
                     "is a folder"},
        BadFlagsCase{"SettingsNotJson",
                     {"--headless", "--autoplay", "1", "--settings", "FILE:broken.json"},
                     "is not JSON"},
        BadFlagsCase{"SettingsNotAnObject",
                     {"--headless", "--autoplay", "1", "--settings", "FILE:array.json"},
                     "must hold a JSON object, not an array"},
        BadFlagsCase{"SettingsUnknownKey",
                     {"--headless", "--autoplay", "1", "--settings", "FILE:unknown.json"},
                     "unknown key \"speed_of_light\""},
        BadFlagsCase{"SettingsWrongType",
                     {"--headless", "--autoplay", "1", "--settings", "FILE:wrong-type.json"},
                     "ads_ready must be true or false, not the string \"yes\""},
        BadFlagsCase{"SettingsNestedValue",
                     {"--headless", "--autoplay", "1", "--settings", "FILE:nested.json"},
                     "application_id must be a non-empty string, not an array"},
        BadFlagsCase{"SettingsEmptyId",
                     {"--headless", "--autoplay", "1", "--settings", "FILE:empty-id.json"},
                     "application_id must be a non-empty string"},
        BadFlagsCase{"SettingsBannerForever",
                     {"--headless", "--autoplay", "1", "--settings", "FILE:slow-banner.json"},
                     "not the number 1e+300"},
        BadFlagsCase{"SafeAreaThreeNumbers",
                     {"--headless", "--autoplay", "1", "--safe-area", "0,40,540"},
                     "--safe-area must be X,Y,W,H"},
        BadFlagsCase{"SafeAreaFiveNumbers",
                     {"--headless", "--autoplay", "1", "--safe-area", "0,40,540,900,1"},
                     "not \"0,40,540,900,1\""},
        BadFlagsCase{"SafeAreaEmptyPart",
                     {"--headless", "--autoplay", "1", "--safe-area", "0,,540,900"},
                     "--safe-area must be X,Y,W,H"},
        BadFlagsCase{"SafeAreaNegative",
                     {"--headless", "--autoplay", "1", "--safe-area", "-1,40,540,900"},
                     "four whole numbers"},
        BadFlagsCase{"SafeAreaFraction",
                     {"--headless", "--autoplay", "1", "--safe-area", "0,40.5,540,900"},
                     "four whole numbers"},
        BadFlagsCase{"SafeAreaNoWidth",
                     {"--headless", "--autoplay", "1", "--safe-area", "0,40,0,900"},
                     "at least 1 pixel wide"},
        BadFlagsCase{"SafeAreaPastTheRightEdge",
                     {"--headless", "--autoplay", "1", "--safe-area", "10,40,540,900"},
                     "inside the 540 x 960 screen"},
        BadFlagsCase{"SafeAreaPastTheBottom",
                     {"--headless", "--autoplay", "1", "--safe-area", "0,61,540,900"},
                     "Y + H up to 960"},
        BadFlagsCase{"SafeAreaHugeNumbers",
                     {"--headless", "--autoplay", "1", "--safe-area",
                      "2147483647,2147483647,2147483647,2147483647"},
                     "inside the 540 x 960 screen"},
        BadFlagsCase{"SafeAreaRecorded",
                     {"--headless", "--autoplay", "1", "--safe-area", "0,40,540,900", "--record",
                      "FILE:a.replay"},
                     "--safe-area cannot be recorded or replayed"},
        BadFlagsCase{"SettingsBackendWithAPath",
                     {"--headless", "--autoplay", "1", "--settings", "FILE:backend-path.json"},
                     "backend_url must be an https://host[:port] address or null, not the string"},
        BadFlagsCase{"SettingsBackendOverPlainHttp",
                     {"--headless", "--autoplay", "1", "--settings", "FILE:backend-http.json"},
                     "backend_url must be an https://host[:port] address"},
        BadFlagsCase{"SettingsBackendPortOutOfRange",
                     {"--headless", "--autoplay", "1", "--settings", "FILE:backend-port.json"},
                     "backend_url must be an https://host[:port] address"},
        BadFlagsCase{"SettingsBackendWithAUser",
                     {"--headless", "--autoplay", "1", "--settings", "FILE:backend-user.json"},
                     "backend_url must be an https://host[:port] address"},
        BadFlagsCase{"SettingsBackendWithNoHost",
                     {"--headless", "--autoplay", "1", "--settings", "FILE:backend-no-host.json"},
                     "backend_url must be an https://host[:port] address"},
        BadFlagsCase{"SettingsNumberBeyondADouble",
                     {"--headless", "--autoplay", "1", "--settings", "FILE:huge-number.json"},
                     "holds a number too large to read"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the table above: values that lie exactly on a limit must pass, so a
// comparison that is off by one shows up here or there.
TEST(CommandLine, TheEdgesOfEveryRangeAreAccepted) {
    const CommandLineFiles files;
    // 86400 seconds is the longest --after, where 86400.5 is refused, and the seed is 2^64 - 1,
    // the largest uint64.
    const auto parsed = Parse(WithFiles({"--headless", "--screenshot", "FILE:a.png", "--after",
                                         "86400", "--seed", "18446744073709551615"},
                                        files));
    const auto* options = std::get_if<Options>(&parsed);
    // The text after << is evaluated only if the check fails. That matters, because
    // std::get<CommandLineExit> throws when the variant holds Options.
    ASSERT_NE(options, nullptr) << std::get<CommandLineExit>(parsed).message;
    EXPECT_EQ(options->seed, 18446744073709551615u);
    // Whole numbers of this size are exact in a double, so comparing with == is sound.
    EXPECT_EQ(options->screenshotAfter, 86400.0);

    // The other ends: the largest int for the turns, and 0 for the seed, which is a seed like
    // others and must not be taken for a missing one.
    const auto turns =
        Parse(WithFiles({"--headless", "--autoplay", "2147483647", "--seed", "0"}, files));
    ASSERT_TRUE(std::holds_alternative<Options>(turns)) << std::get<CommandLineExit>(turns).message;
    EXPECT_EQ(std::get<Options>(turns).autoplayTurns, 2147483647);
    EXPECT_EQ(std::get<Options>(turns).seed, 0u);

    // The whole screen, and a notch that leaves it one pixel.
    for (const char* area : {"0,0,540,960", "539,959,1,1"}) {
        // Both areas touch the far edges: 539 + 1 = 540 and 959 + 1 = 960, so the sums may equal
        // the screen size but not pass it.
        const auto notch =
            Parse(WithFiles({"--headless", "--autoplay", "1", "--safe-area", area}, files));
        ASSERT_TRUE(std::holds_alternative<Options>(notch))
            << std::get<CommandLineExit>(notch).message;
    }
    // Four different numbers, so that a mix-up in the order X, Y, W, H would show. The area ends
    // at 44 + 886 = 930, inside the 960 rows.
    const auto notch =
        Parse(WithFiles({"--headless", "--autoplay", "1", "--safe-area", "0,44,540,886"}, files));
    EXPECT_EQ(std::get<Options>(notch).safeArea, glm::ivec4(0, 44, 540, 886));

    // Without --headless and without a task this is a plain window run, the kind that --quit-after
    // and --fullscreen belong to.
    const auto window = Parse(WithFiles({"--quit-after", "0.5", "--fullscreen"}, files));
    ASSERT_TRUE(std::holds_alternative<Options>(window))
        << std::get<CommandLineExit>(window).message;
    EXPECT_EQ(std::get<Options>(window).quitAfter, 0.5);
    // Neither a flag nor a settings file names a renderer here, so this is the built-in value.
    EXPECT_EQ(std::get<Options>(window).settings.renderer, "auto");

    // The flag overrides the setting.
    const auto set = Parse(WithFiles({"--settings", "FILE:software.json"}, files));
    EXPECT_EQ(std::get<Options>(set).settings.renderer, "software");
    // Here --settings stands before --renderer; the opposite order is not tried.
    const auto flagged =
        Parse(WithFiles({"--settings", "FILE:software.json", "--renderer", "gpu"}, files));
    EXPECT_EQ(std::get<Options>(flagged).settings.renderer, "gpu");
}

// A replay is played headless without saying so, and may stop at a step, draw it or hand over to
// the driver; a window may record and take its own picture at a step.
TEST(CommandLine, ReplayAndRecordTakeTheirCompanions) {
    const CommandLineFiles files;
    // Goes straight to Parse with finished paths: WithFiles would add no folder beside --replay.
    // The step 2147483647 is the highest that --until-step takes.
    const auto replay = Parse({"--replay", files("script.txt"), "--until-step", "2147483647",
                               "--screenshot", files("a.png")});
    ASSERT_TRUE(std::holds_alternative<Options>(replay))
        << std::get<CommandLineExit>(replay).message;
    // --headless was not given, so the parser must set this itself when it sees --replay.
    EXPECT_TRUE(std::get<Options>(replay).headless);
    EXPECT_EQ(std::get<Options>(replay).untilStep, 2147483647);

    // Alone, --script is refused without --headless. It passes here because the replay already
    // makes the run headless.
    const auto handOver = Parse({"--replay", files("script.txt"), "--script", "-"});
    ASSERT_TRUE(std::holds_alternative<Options>(handOver))
        << std::get<CommandLineExit>(handOver).message;

    // A window takes a picture only together with --at-step. Neither new.replay nor a.png is among
    // the files of the fixture, so both names are free.
    const auto window = Parse(WithFiles(
        {"--record", "FILE:new.replay", "--screenshot", "FILE:a.png", "--at-step", "30"}, files));
    ASSERT_TRUE(std::holds_alternative<Options>(window))
        << std::get<CommandLineExit>(window).message;
    EXPECT_FALSE(std::get<Options>(window).headless);
    EXPECT_EQ(std::get<Options>(window).screenshotAtStep, 30);
    // The path is kept just as it was given.
    EXPECT_EQ(std::get<Options>(window).record, files("new.replay"));
}

// Anything readable that is not a folder is a script: a pipe as well as a file.
TEST(CommandLine, AScriptMayBeAFileAPipeOrStandardInput) {
    const CommandLineFiles files;
    // The pipe and /dev/stdin are not regular files, so a check that insisted on a regular file
    // would wrongly refuse them.
    for (const std::string& script :
         {files("script.txt"), files("fifo"), std::string("/dev/stdin"), std::string("-")}) {
        const auto parsed = Parse(WithFiles({"--headless", "--script", script}, files));
        ASSERT_TRUE(std::holds_alternative<Options>(parsed))
            << script << ": " << std::get<CommandLineExit>(parsed).message;
        // The name must come through unchanged: /dev/stdin is not rewritten to "-", nor the other
        // way round.
        EXPECT_EQ(std::get<Options>(parsed).script, script);
    }
}

// Parses once without a settings file to pin the built-in values, then with files that replace
// some of them.
TEST(CommandLine, SettingsOverrideTheBuiltInValuesTheyName) {
    const CommandLineFiles files;
    const auto without = Parse(WithFiles({"--headless", "--autoplay", "1"}, files));
    ASSERT_TRUE(std::holds_alternative<Options>(without));
    // Refers into without, which lives to the end of the test. Bound to the result of a Parse call
    // made in the same expression, it would dangle.
    const Settings& defaults = std::get<Options>(without).settings;
    EXPECT_TRUE(defaults.adsReady);
    EXPECT_EQ(defaults.adAppKey, "9e0b27a3d");
    EXPECT_EQ(defaults.applicationId, "org.pyramid.game");
    EXPECT_FALSE(defaults.backendUrl);

    const auto with = Parse(
        WithFiles({"--headless", "--autoplay", "1", "--settings", "FILE:object.json"}, files));
    ASSERT_TRUE(std::holds_alternative<Options>(with)) << std::get<CommandLineExit>(with).message;
    const Settings& settings = std::get<Options>(with).settings;
    // The built-in value is true, so false proves that the file was read and applied.
    EXPECT_FALSE(settings.adsReady);
    // The file says null, which is accepted and means no backend, the same as the built-in value.
    EXPECT_FALSE(settings.backendUrl);
    // This key and the banner time are missing from the file, so they must keep their built-in
    // values and not turn empty or zero.
    EXPECT_EQ(settings.adAppKey, "9e0b27a3d");
    EXPECT_EQ(settings.adBannerLoadSeconds, 2.0);

    // The game adds the endpoint's path to the backend: its trailing '/' goes.
    const auto backend = Parse(
        WithFiles({"--headless", "--autoplay", "1", "--settings", "FILE:backend.json"}, files));
    ASSERT_TRUE(std::holds_alternative<Options>(backend))
        << std::get<CommandLineExit>(backend).message;
    // Only the slash is dropped; the brackets around the host and the port stay as written.
    EXPECT_EQ(std::get<Options>(backend).settings.backendUrl, "https://[::1]:8443");
}

}  // namespace
