/*
 * Gives tuning command lines to ParseCommandLine and checks its answer, which is either the
 * Options to run with or a CommandLineExit with a code and a message. TuneFiles puts real files
 * and folders on disk, because parsing already reads and checks them. Flag lists come from GoodRun
 * or Sweep, are varied by With or by extra flags, pass through Expand, which turns the @ names
 * into paths, and end in Parse. A table covers the lines that are refused, and the separate tests
 * look into the options of those accepted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "support/TempDir.h"

namespace {

// The configuration files and folders a tuning command line names, in a folder of their own.
class TuneFiles {
public:
    // Two usable configurations come first, then files that each spoil one thing: a key, a type, a
    // range or the JSON itself. The folder "new" is not made here, so a run can name it as its
    // output and a test can see that it is still absent.
    TuneFiles() {
        Write("default.json", "{}");
        Write("halved.json", R"({"ball_count_start_price": 250})");
        Write("unknown.json", R"({"ball_count_start_price": 250, "speed_of_light": 3})");
        Write("text-price.json", R"({"ball_count_start_price": "cheap"})");
        Write("fraction.json", R"({"ball_count_start_price": 250.5})");
        Write("rows.json", R"({"colored_row_count": 9})");
        Write("still.json", R"({"jump_speed": 0})");
        Write("yes.json", R"({"use_meter": "yes"})");
        Write("broken.json", R"({"jump_speed": )");
        Write("array.json", "[1, 2]");
        // Shares its last name with the first file, which forces the two configurations to be told
        // apart in another way.
        Write("other/default.json", R"({"income_start_price": 50})");
        // The content does not matter; one file is enough to make the folder count as not empty.
        Write("full/report.html", "an earlier run");
        std::filesystem::create_directories(dir.path() / "empty");
    }
    // "@x" is the file or folder x of this folder; anything else stays as it is.
    std::vector<std::string> Expand(const std::vector<std::string>& flags) const {
        // Nothing is checked on disk, so names of things that do not exist, such as "@none.json"
        // and "@new", become paths as well. "@full/." keeps its final dot and so spells the same
        // folder in a second way.
        std::vector<std::string> expanded;
        for (const std::string& flag : flags)
            expanded.push_back(flag.rfind('@', 0) == 0 ? (dir.path() / flag.substr(1)).string()
                                                       : flag);
        return expanded;
    }
    std::filesystem::path operator/(const std::string& name) const { return dir.path() / name; }

private:
    void Write(const std::string& name, const std::string& text) {
        // For a plain name the parent is the temporary folder itself and nothing is created; for
        // "other/default.json" it is the folder "other", without which the stream could not open
        // the file.
        std::filesystem::create_directories((dir.path() / name).parent_path());
        std::ofstream(dir.path() / name) << text;
    }
    TempDir dir;
};

std::variant<Options, CommandLineExit> Parse(const std::vector<std::string>& flags) {
    // The first entry stands for the program's name, as in main, so the flags begin at index 1.
    // The pointers belong to the strings in flags, which outlive the call.
    std::vector<const char*> argv{"pyramid"};
    for (const std::string& flag : flags) argv.push_back(flag.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// A good run: two files, 40 players of 300 turns, into a new folder.
// A sweep of one key over values, 4 players of 3 turns.
std::vector<std::string> Sweep(const std::string& sweep) {
    // The file stays at index 1, where a test can put another one in its place. Whether the line
    // is accepted depends on the text passed as sweep.
    return {"--tune", "@default.json", "--sweep", sweep,   "--players",
            "4",      "--turns",       "3",       "--out", "@new"};
}

// The additions go at the end, which suits flags the base list lacks, such as --jobs or --shard.
// To change a value already in the list use With, as adding the flag again would name it twice.
std::vector<std::string> GoodRun(std::vector<std::string> more = {}) {
    std::vector<std::string> flags = {
        "--tune", "@default.json", "--against", "@halved.json", "--players",
        "40",     "--turns",       "300",       "--out",        "@new"};
    flags.insert(flags.end(), more.begin(), more.end());
    return flags;
}

// A command line that must be refused, still with its @ names, since the temporary folder exists
// only while a test runs.
struct BadTuneCase {
    const char* name;
    std::vector<std::string> flags;
    const char* error;  // a part of the message
};

// Makes a failing test show the case by its name instead of the raw bytes of the struct.
void PrintTo(const BadTuneCase& c, std::ostream* out) { *out << c.name; }

class BadTuneFlags : public testing::TestWithParam<BadTuneCase> {};

// Refused before any player plays: exit code 2 and one line that says what is wrong.
TEST_P(BadTuneFlags, ExitWithTwoAndOneLine) {
    const TuneFiles files;
    const auto parsed = Parse(files.Expand(GetParam().flags));
    // Gives null when the variant holds Options, which means that the line was accepted.
    const auto* exit = std::get_if<CommandLineExit>(&parsed);
    ASSERT_NE(exit, nullptr) << "accepted";
    EXPECT_EQ(exit->exitCode, 2);
    EXPECT_EQ(exit->message.rfind("pyramid: ", 0), 0u) << exit->message;
    // The first line break has to be the last character, so the message is one whole line and no
    // more.
    EXPECT_EQ(exit->message.find('\n'), exit->message.size() - 1) << exit->message;
    EXPECT_NE(exit->message.find(GetParam().error), std::string::npos) << exit->message;
    // Holds for the cases that name "new" as their output: even a line refused for some other flag
    // must not have created it.
    EXPECT_FALSE(std::filesystem::exists(files / "new")) << "nothing is made for a bad run";
}

// Returns a copy of flags with some values replaced. The changes are pairs of a flag and its new
// value, so {"--players", "0"} turns the 40 of GoodRun into 0. A flag that is not in the list is
// passed over, not added, and one that is found must have a value after it.
std::vector<std::string> With(const std::vector<std::string>& flags,
                              const std::vector<std::string>& changes) {
    std::vector<std::string> changed = flags;
    for (std::size_t i = 0; i + 1 < changes.size(); i += 2) {
        auto at = std::find(changed.begin(), changed.end(), changes[i]);
        if (at != changed.end()) *(at + 1) = changes[i + 1];
    }
    return changed;
}

// Most rows take an accepted line and alter one thing, so the message has one cause. Some values
// sit just past a limit, as 10001 players, 1025 jobs and shard 5/4 do. Shard 3/50 is well formed
// but asks for more slices than there are players, 40. The sweep "250,250.0" shows that values are
// compared as numbers, not as text. The texts are parts of the message, so the temporary folder's
// changing path can be left out of them.
INSTANTIATE_TEST_SUITE_P(
    TuneCommandLine, BadTuneFlags,
    testing::Values(
        BadTuneCase{"UnknownKey", With(GoodRun(), {"--against", "@unknown.json"}),
                    "unknown.json: unknown remote key \"speed_of_light\""},
        BadTuneCase{"WrongType", With(GoodRun(), {"--tune", "@text-price.json"}),
                    "text-price.json: \"ball_count_start_price\" must be a whole number from 1 to "
                    "1000000000, not the string \"cheap\""},
        BadTuneCase{"Fraction", With(GoodRun(), {"--tune", "@fraction.json"}),
                    "must be a whole number from 1 to 1000000000, not the number 250.5"},
        BadTuneCase{"IntOutOfRange", With(GoodRun(), {"--against", "@rows.json"}),
                    "\"colored_row_count\" must be a whole number from 1 to 7, not the number 9"},
        BadTuneCase{"FloatOutOfRange", With(GoodRun(), {"--against", "@still.json"}),
                    "\"jump_speed\" must be a number from 0.001 to 10, not the number 0"},
        BadTuneCase{"BoolAsText", With(GoodRun(), {"--against", "@yes.json"}),
                    "\"use_meter\" must be true or false"},
        BadTuneCase{"NotJson", With(GoodRun(), {"--tune", "@broken.json"}), "is not JSON (at byte"},
        BadTuneCase{"NotAnObject", With(GoodRun(), {"--tune", "@array.json"}),
                    "must hold a JSON object of remote values, not an array"},
        BadTuneCase{"Unreadable", With(GoodRun(), {"--against", "@none.json"}),
                    "none.json: No such file or directory"},
        BadTuneCase{"AFolder", With(GoodRun(), {"--against", "@empty"}), "it is a folder"},
        BadTuneCase{"SameFileTwice", With(GoodRun(), {"--against", "@default.json"}),
                    "--against names the same file as --tune"},
        BadTuneCase{"NoPlayers", With(GoodRun(), {"--players", "0"}),
                    "--players must be a whole number from 1 to 10000, not \"0\""},
        BadTuneCase{"TooManyPlayers", With(GoodRun(), {"--players", "10001"}), "from 1 to 10000"},
        BadTuneCase{"PlayersAWord", With(GoodRun(), {"--players", "many"}), "not \"many\""},
        BadTuneCase{"NoTurns", With(GoodRun(), {"--turns", "0"}),
                    "--turns must be a whole number from 1 to 100000"},
        BadTuneCase{"TooManyTurns", With(GoodRun(), {"--turns", "100001"}), "from 1 to 100000"},
        BadTuneCase{"NoJobs", GoodRun({"--jobs", "0"}),
                    "--jobs must be a whole number from 1 to 1024"},
        BadTuneCase{"TooManyJobs", GoodRun({"--jobs", "1025"}), "from 1 to 1024"},
        BadTuneCase{"ShardZero", GoodRun({"--shard", "0/4"}), "--shard must be I/M"},
        BadTuneCase{"ShardBeyondItsCount", GoodRun({"--shard", "5/4"}), "not \"5/4\""},
        BadTuneCase{"ShardOfNoSlices", GoodRun({"--shard", "1/0"}), "--shard must be I/M"},
        BadTuneCase{"ShardWithoutSlash", GoodRun({"--shard", "2"}), "--shard must be I/M"},
        BadTuneCase{"ShardWords", GoodRun({"--shard", "a/b"}), "--shard must be I/M"},
        BadTuneCase{"MoreShardsThanPlayers", GoodRun({"--shard", "3/50"}),
                    "cuts 40 players into 50 slices"},
        BadTuneCase{"OutNotEmpty", With(GoodRun(), {"--out", "@full"}),
                    "is not empty: name a new folder, or add --force"},
        BadTuneCase{"OutAFile", With(GoodRun(), {"--out", "@default.json"}), "is not a folder"},
        BadTuneCase{"NoOut",
                    {"--tune", "@default.json", "--players", "4", "--turns", "3"},
                    "--tune needs --out DIR"},
        BadTuneCase{"NoPlayersFlag",
                    {"--tune", "@default.json", "--turns", "3", "--out", "@new"},
                    "--tune needs --players K"},
        BadTuneCase{"NoTurnsFlag",
                    {"--tune", "@default.json", "--players", "3", "--out", "@new"},
                    "--tune needs --turns N"},
        BadTuneCase{"AGameFlag", GoodRun({"--seed", "3"}),
                    "--tune takes only the tuning flags, not --seed"},
        BadTuneCase{"Headless", GoodRun({"--headless"}), "not --headless"},
        BadTuneCase{"AgainstAlone", {"--against", "@halved.json"}, "requires --tune"},
        BadTuneCase{"OutAlone", {"--out", "@new"}, "--out is for --tune or --tune-merge"},
        BadTuneCase{"MergeAFile",
                    {"--tune-merge", "@default.json", "--out", "@new"},
                    "--tune-merge " /* the path */},
        BadTuneCase{"MergeWithoutOut", {"--tune-merge", "@empty"}, "--tune-merge needs --out DIR"},
        BadTuneCase{
            "MergeAndTune", {"--tune-merge", "@empty", "--tune", "@default.json"}, "excludes"},
        BadTuneCase{"SweepAndAgainst", GoodRun({"--sweep", "ball_count_start_price=1,2"}),
                    "excludes"},
        BadTuneCase{"SweepWithoutValues", Sweep("ball_count_start_price"),
                    "--sweep must be KEY=V1,V2,... (a remote key, '=' and its values)"},
        BadTuneCase{"SweepOfOneValue", Sweep("ball_count_start_price=250"), "2 to 12 values"},
        BadTuneCase{"SweepOfAWord", Sweep("ball_count_start_price=250,cheap"),
                    "each value a number"},
        BadTuneCase{"SweepValueTwice", Sweep("ball_count_start_price=250,250.0"),
                    "each value once"},
        BadTuneCase{"SweepOfAnUnknownKey", Sweep("speed_of_light=1,2"),
                    "--sweep: unknown remote key \"speed_of_light\""},
        BadTuneCase{"SweepOutOfRange", Sweep("colored_row_count=3,9"),
                    "\"colored_row_count\" must be a whole number from 1 to 7, not the number 9"},
        BadTuneCase{"ByWhat", GoodRun({"--by", "colour"}),
                    "--by must be style, adverts or none, not \"colour\""},
        // With --force the report would be written over a shard's own files.
        BadTuneCase{"MergeIntoAFolderMerged",
                    {"--tune-merge", "@empty", "@full", "--out", "@full/.", "--force"},
                    "one of the folders merged: name another folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TuneCommandLine, AGoodRunIsReadWithItsFilesNamedAndChecked) {
    const TuneFiles files;
    const auto parsed = Parse(files.Expand(GoodRun({"--shard", "2/4", "--jobs", "3"})));
    // The message is fetched only when the check fails, and then the variant does hold a
    // CommandLineExit; fetching it from an accepted line would throw.
    ASSERT_TRUE(std::holds_alternative<Options>(parsed))
        << std::get<CommandLineExit>(parsed).message;
    const TuneOptions& tune = *std::get<Options>(parsed).tune;
    EXPECT_EQ(tune.mode, TuneOptions::Mode::run);
    ASSERT_EQ(tune.configs.size(), 2u);
    EXPECT_EQ(tune.configs[0].name, "default.json");
    EXPECT_EQ(tune.configs[1].name, "halved.json");
    // The values are just what the file says, with no defaults filled in for other keys.
    EXPECT_EQ(tune.configs[1].values, nlohmann::json({{"ball_count_start_price", 250}}));
    // The count is that of the whole run: asking for slice 2 of 4 does not reduce it to the
    // slice's share.
    EXPECT_EQ(tune.players, 40);
    EXPECT_EQ(tune.turns, 300);
    EXPECT_EQ(tune.jobs, 3);
    ASSERT_TRUE(tune.shard.has_value());
    // Counted from 1, as typed: "2/4" gives 2, not 1.
    EXPECT_EQ(tune.shard->index, 2);
    EXPECT_EQ(tune.shard->count, 4);
    EXPECT_EQ(tune.out, files / "new");
}

// Two files of one name are told apart by their paths; without --jobs every core plays.
// One configuration per value, named by it, each the file's values with the key set.
TEST(TuneCommandLine, ASweepIsAConfigurationPerValue) {
    const TuneFiles files;
    // The last value is written as 1e3 to show that the name is made from the number read: it
    // comes out as 1000.
    std::vector<std::string> flags = Sweep("ball_count_start_price=125,250,1e3");
    // This file already sets the swept key to 250, so each value of the sweep has to replace the
    // file's own.
    flags[1] = "@halved.json";
    flags.insert(flags.end(), {"--by", "adverts"});
    const auto parsed = Parse(files.Expand(flags));
    ASSERT_TRUE(std::holds_alternative<Options>(parsed))
        << std::get<CommandLineExit>(parsed).message;
    const TuneOptions& tune = *std::get<Options>(parsed).tune;
    ASSERT_EQ(tune.configs.size(), 3u);
    EXPECT_EQ(tune.configs[0].name, "ball_count_start_price=125");
    EXPECT_EQ(tune.configs[2].name, "ball_count_start_price=1000");
    // One entry is left, since the sweep sets the key the file already had instead of adding a
    // second.
    EXPECT_EQ(tune.configs[1].values, nlohmann::json({{"ball_count_start_price", 250}}));
    ASSERT_TRUE(tune.sweep);
    EXPECT_EQ(tune.sweep->key, "ball_count_start_price");
    EXPECT_EQ(tune.by, TuneGrouping::adverts);
}

// Both files end in default.json, so the short name could not say which is which, and both
// configurations get the whole path, not only the second.
TEST(TuneCommandLine, FilesOfOneNameAreNamedByTheirPaths) {
    const TuneFiles files;
    const auto parsed = Parse(files.Expand(With(GoodRun(), {"--against", "@other/default.json"})));
    ASSERT_TRUE(std::holds_alternative<Options>(parsed))
        << std::get<CommandLineExit>(parsed).message;
    const TuneOptions& tune = *std::get<Options>(parsed).tune;
    EXPECT_EQ(tune.configs[0].name, (files / "default.json").string());
    EXPECT_EQ(tune.configs[1].name, (files / "other/default.json").string());
    // hardware_concurrency may return 0 when the number is not known, and the count must still be
    // at least 1.
    EXPECT_EQ(tune.jobs, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

// The same folder without --force is refused in the table above, for a run with the same flags
// otherwise.
TEST(TuneCommandLine, ForceWritesIntoAFolderThatIsNotEmpty) {
    const TuneFiles files;
    EXPECT_TRUE(std::holds_alternative<Options>(
        Parse(files.Expand(With(GoodRun({"--force"}), {"--out", "@full"})))));
    const auto merge = Parse(files.Expand({"--tune-merge", "@empty", "--out", "@full", "--force"}));
    ASSERT_TRUE(std::holds_alternative<Options>(merge)) << std::get<CommandLineExit>(merge).message;
    // The list of folders to merge ends at the next flag: only "@empty" is in it, and "@full" is
    // the output.
    EXPECT_EQ(std::get<Options>(merge).tune->shardFolders.size(), 1u);
}

}  // namespace
