/*
 * Writes results to temporary folders and reads them back, alone or merged from several shard
 * folders. The fixture class makes the folders, and its helpers store each shard's results with
 * the shape that describes them, as a folder can't be read without both. One test compares a merge
 * with the whole run down to the report's HTML; the others damage or repeat a shard and check that
 * the error names the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/tune/report/TuneReport.h"
#include "app/tune/report/TuneResults.h"
#include "app/tune/report/TuneSeries.h"
#include "app/tune/run/TuneRunFolder.h"
#include "support/TempDir.h"
#include "support/TuneFixture.h"

namespace {

using tune_fixture::Shard;
using tune_fixture::TwoConfigs;

class TuneRunFolders : public testing::Test {
protected:
    std::filesystem::path Folder(const std::string& name) {
        const std::filesystem::path dir = temp.path() / name;
        std::filesystem::create_directories(dir);
        return dir;
    }
    std::filesystem::path Written(const std::string& name, const TuneResults& results,
                                  const TuneRunShape& shape) {
        const std::filesystem::path dir = Folder(name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return the folder.
        EXPECT_TRUE(TuneRunFolder::Write(dir, results, shape).ok());
        return dir;
    }
    // The fixture's shard of the players whose seed leaves remainder index, with its shape.
    std::filesystem::path WrittenShard(const std::string& name, int index, int shards, int players,
                                       int turns) {
        // Shards are numbered from 1, and shard k holds the seeds k, k + shards and so on, so
        // remainder 0 belongs to the last one. With two shards, index 0 gives (0 + 1) % 2 + 1 = 2
        // and index 1 gives (1 + 1) % 2 + 1 = 1.
        const TuneShard shard{(index + shards - 1) % shards + 1, shards};
        return Written(name, Shard(index, shards, players, turns), {players, turns, shard, ""});
    }
    std::string ErrorReading(const std::vector<std::filesystem::path>& dirs) {
        try {
            // What was read is dropped; only whether reading throws matters here.
            TuneRunFolder::ReadMerged(dirs);
        } catch (const TuneRunFolder::Error& error) {
            return error.what();
        }
        return "accepted";
    }
    static void Overwrite(const std::filesystem::path& file, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before a test reads it.
        std::ofstream(file, std::ios::binary) << text;
    }

    // GoogleTest makes a new fixture object for each test, so tests don't share this folder.
    TempDir temp;
};

TEST_F(TuneRunFolders, ShardFoldersMergedEqualTheWholeRunAndItsReport) {
    const TuneResults whole = TwoConfigs(10, 15);
    // The default shard stands for a whole run. The merge has to arrive at this same shape, with
    // the four shard numbers gone.
    const TuneRunShape shape{10, 15, {}, ""};
    const TuneRunFolder::Contents wholeRead = TuneRunFolder::Read(Written("whole", whole, shape));
    std::vector<std::filesystem::path> shards;
    // The folders are given out of order, so the merge can't rely on their sequence.
    for (const int index : {2, 0, 3, 1})
        shards.push_back(WrittenShard("shard" + std::to_string(index), index, 4, 10, 15));
    const TuneRunFolder::Contents mergedRead = TuneRunFolder::ReadMerged(shards);
    const TuneResults& merged = mergedRead.results;
    EXPECT_EQ(wholeRead.results, whole);
    EXPECT_EQ(wholeRead.shape, shape);
    EXPECT_EQ(merged, whole);
    EXPECT_EQ(mergedRead.shape, shape) << "the merge is the whole run";
    // Rendering both would also show a difference that the equality above doesn't compare, such as
    // one in the order of players.
    EXPECT_EQ(TuneReport::Html(merged, TuneSeries::Compute(merged)),
              TuneReport::Html(whole, TuneSeries::Compute(whole)));
}

struct RefusedFolderCase {
    const char* name;
    const char* file;  // what is overwritten in the second shard, or removed when text is null
    const char* text;
    const char* error;
};
void PrintTo(const RefusedFolderCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RefusedFolders : public TuneRunFolders,
                       public testing::WithParamInterface<RefusedFolderCase> {};

// Each message is one line that names the shard at fault.
TEST_P(RefusedFolders, NameTheFile) {
    // This shard stays intact and is read together with the damaged one, so the message has to
    // tell which of the two is at fault.
    const std::filesystem::path first = WrittenShard("shard0", 0, 2, 4, 3);
    const std::filesystem::path second = WrittenShard("shard1", 1, 2, 4, 3);
    const std::filesystem::path file = second / GetParam().file;
    if (GetParam().text) {
        Overwrite(file, GetParam().text);
    } else {
        std::filesystem::remove(file);
    }
    const std::string error = ErrorReading({first, second});
    EXPECT_NE(error.find(second.string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// The cases also fix the order of the checks. Thirteen empty configurations without a run record
// are refused for their number, so that is checked before the record and the entries. A missing
// list is likewise reported before a missing record. The cases about a single configuration carry
// a valid run record, as reading would otherwise stop there. OtherConfigurations keeps both names
// and empties the values, so the names alone don't make two shards match.
INSTANTIATE_TEST_SUITE_P(
    TuneRunFolder, RefusedFolders,
    testing::Values(
        RefusedFolderCase{"NoConfigs", "configs.json", nullptr, "cannot be read"},
        RefusedFolderCase{"NoPlayers", "players.csv", nullptr, "cannot be read"},
        RefusedFolderCase{"ConfigsNotJson", "configs.json", "{\"configs\": [", "not JSON"},
        RefusedFolderCase{
            "ConfigsNestedTooDeep", "configs.json",
            "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
            "nested too deep"},
        RefusedFolderCase{"ConfigsWithoutTheList", "configs.json", "{\"config\": []}",
                          "no \"configs\" array"},
        RefusedFolderCase{
            "ConfigWithoutValues", "configs.json",
            "{\"run\": {\"players\": 4, \"turns\": 3, \"shard\": 1, \"shards\": 2, \"sweep\": "
            "null}, \"configs\": [{\"name\": \"a\", \"remoteValues\": 5}]}",
            "without a \"name\" string and a \"remoteValues\" object"},
        RefusedFolderCase{"ConfigNamedTwice", "configs.json",
                          "{\"run\": {\"players\": 4, \"turns\": 3, \"shard\": 1, \"shards\": 2, "
                          "\"sweep\": null}, \"configs\": [{\"name\": \"a\", \"remoteValues\": {}},"
                          " {\"name\": \"a\", \"remoteValues\": {}}]}",
                          "two configurations are called \"a\""},
        RefusedFolderCase{
            "OtherConfigurations", "configs.json",
            "{\"run\": {\"players\": 4, \"turns\": 3, \"shard\": 1, \"shards\": 2,"
            " \"sweep\": null}, \"configs\": [{\"name\": \"default.json\","
            " \"remoteValues\": {}}, {\"name\": \"halved.json\", \"remoteValues\": {}}]}",
            "different configurations"},
        RefusedFolderCase{"NoRunRecord", "configs.json",
                          "{\"configs\": [{\"name\": \"default.json\", \"remoteValues\": {}}]}",
                          "no \"run\" record of players, turns and shards"},
        RefusedFolderCase{"RunOfNoTurns", "configs.json",
                          "{\"run\": {\"players\": 4, \"turns\": 0, \"shard\": 1, \"shards\": 2,"
                          " \"sweep\": null}, \"configs\": []}",
                          "\"run\" needs \"turns\", a whole number from 1 to 100000"},
        RefusedFolderCase{"TooManyConfigurations", "configs.json",
                          "{\"configs\": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}]}",
                          "more than 12 configurations"},
        RefusedFolderCase{"PlayersNotCsv", "players.csv", "config,seed\n",
                          "not this build's columns"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TuneRunFolders, AShardGivenTwiceNamesBothFolders) {
    // Index 0 of two is written as shard 2/2, the number that the message has to show.
    const std::filesystem::path first = WrittenShard("a", 0, 2, 4, 3);
    const std::filesystem::path again = WrittenShard("b", 0, 2, 4, 3);
    const std::string error = ErrorReading({first, again});
    // The folder read second leads the message as the one refused, and the one that already held
    // the shard follows, so the user can see which two to compare.
    EXPECT_NE(
        error.find(again.string() + ": shard 2/2 again (" + first.string() + " holds it too)"),
        std::string::npos)
        << error;
}

}  // namespace
