/*
 * Saves a run's results as two files and reads them back strictly enough to merge. Reading goes
 * from configs.json, which gives the configurations and the shape of the run, to players.csv,
 * whose rows are then checked one by one against that shape. ReadMerged does this for each shard
 * folder, makes sure all belong to one run and that every shard is there exactly once, and joins
 * them. Failures found while reading or merging leave as Error, while Write reports its own
 * through its return value.
 */
#include "app/tune/run/TuneRunFolder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "app/tune/report/TuneCsv.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/files/OutsideText.h"

namespace {

using Error = TuneRunFolder::Error;

// The bytes point into text and are not a copy, so the text must outlive their use.
std::span<const std::byte> Bytes(std::string_view text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

std::string Named(const std::filesystem::path& file) {
    return OutsideText::Printable(file.string());
}

std::string Quoted(const std::string& name) { return OutsideText::Quoted(name); }

// At most maxBytes: a link to /dev/zero must not fill the memory.
std::string ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(Named(file) + ": cannot be read");
    std::string text;
    char chunk[16 * 1024];
    // The last read usually comes up short and fails, yet has filled part of the chunk; gcount
    // keeps that part. A file that ends exactly on a chunk gives 0 and stops the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Checked after every chunk, so the text never grows past the limit by more than one
        // chunk.
        if (text.size() > maxBytes)
            throw Error(Named(file) + ": larger than " + std::to_string(maxBytes) +
                        " bytes, not a file a run wrote");
    }
    // Tells a read error from the plain end of the file, which also ends the loop.
    if (in.bad()) throw Error(Named(file) + ": cannot be read");
    return text;
}

// No sweep is written as null rather than an empty string, and ReadShape turns null back into an
// empty key.
nlohmann::json ShapeJson(const TuneRunShape& shape) {
    return {{"players", shape.players},
            {"turns", shape.turns},
            {"shard", shape.shard.index},
            {"shards", shape.shard.count},
            {"sweep", shape.sweepKey.empty() ? nlohmann::json() : nlohmann::json(shape.sweepKey)}};
}

nlohmann::json ConfigsJson(const TuneResults& results, const TuneRunShape& shape) {
    nlohmann::json configs = nlohmann::json::array();
    for (const TuneConfig& config : results.Configs()) {
        configs.push_back({{"name", config.name}, {"remoteValues", config.remoteValues}});
    }
    return {{"run", ShapeJson(shape)}, {"configs", configs}};
}

// Only these two parse failures are translated; an Error from ReadBoundedFile already names the
// file and passes through.
nlohmann::json ParsedJson(const std::filesystem::path& file) {
    try {
        return RemoteConfig::ParseJson(ReadBoundedFile(file, TuneRunFolder::maxConfigsBytes));
    } catch (const nlohmann::json::parse_error&) {
        throw Error(Named(file) + ": not JSON");
    } catch (const RemoteConfig::NestedTooDeep&) {
        throw Error(Named(file) + ": nested too deep");
    }
}

int WholeNumber(const nlohmann::json& run, const char* key, int min, int max,
                const std::filesystem::path& file) {
    // The key is looked up first because [] on a const json must not be used with a missing key.
    const nlohmann::json* value = run.contains(key) ? &run[key] : nullptr;
    // The range is checked as long long before the value is narrowed: 4294967297 cast straight to
    // int would pass as 1. A number written as 3.0 is refused, since it is not stored as an
    // integer.
    if (!value || !value->is_number_integer() || value->get<long long>() < min ||
        value->get<long long>() > max)
        throw Error(Named(file) + ": \"run\" needs \"" + key + "\", a whole number from " +
                    std::to_string(min) + " to " + std::to_string(max));
    return value->get<int>();
}

TuneRunShape ReadShape(const nlohmann::json& json, const std::filesystem::path& file) {
    if (!json.is_object() || !json.contains("run") || !json["run"].is_object())
        throw Error(Named(file) +
                    ": no \"run\" record of players, turns and shards (a build before them "
                    "wrote it: play the shard again)");
    const nlohmann::json& run = json["run"];
    TuneRunShape shape;
    shape.players = WholeNumber(run, "players", 1, TuneOptions::maxPlayers, file);
    shape.turns = WholeNumber(run, "turns", 1, TuneOptions::maxTurns, file);
    // The order matters: the shard count is bounded by the players just read, and the index by
    // that count.
    shape.shard.count = WholeNumber(run, "shards", 1, shape.players, file);
    shape.shard.index = WholeNumber(run, "shard", 1, shape.shard.count, file);
    // The key must be present even without a sweep, so a record that lacks it is not taken for a
    // run that had none.
    if (!run.contains("sweep") || !(run["sweep"].is_null() || run["sweep"].is_string()))
        throw Error(Named(file) + ": \"run\" needs \"sweep\", a remote key or null");
    if (run["sweep"].is_string()) shape.sweepKey = run["sweep"].get<std::string>();
    return shape;
}

// Declares the configurations of configs.json in results and gives the run's shape.
TuneRunShape DeclareConfigs(const std::filesystem::path& file, TuneResults& results) {
    const nlohmann::json json = ParsedJson(file);
    const auto fail = [&](const std::string& what) { throw Error(Named(file) + ": " + what); };
    if (!json.is_object() || !json.contains("configs") || !json["configs"].is_array()) {
        fail("no \"configs\" array");
    }
    if (json["configs"].size() > TuneRunFolder::maxConfigs)
        fail("more than " + std::to_string(TuneRunFolder::maxConfigs) + " configurations");
    // The shape is read before any configuration is declared, so a bad "run" record is reported
    // first.
    const TuneRunShape shape = ReadShape(json, file);
    for (const nlohmann::json& config : json["configs"]) {
        // Each test guards the next: a key is looked up only in an object, and its type is tested
        // only once it is known to exist.
        if (!config.is_object() || !config.contains("name") || !config["name"].is_string() ||
            !config.contains("remoteValues") || !config["remoteValues"].is_object()) {
            fail("a configuration without a \"name\" string and a \"remoteValues\" object");
        }
        try {
            results.AddConfig(config["name"].get<std::string>(), config["remoteValues"]);
        } catch (const TuneResults::Error& error) {
            fail(error.what());
        }
    }
    return shape;
}

// Asks Holds for each seed, as JobsOf and CheckWhole do, so all three agree on which players a
// shard has.
long long PlayersHeld(const TuneRunShape& shape) {
    long long held = 0;
    for (int seed = 1; seed <= shape.players; ++seed) held += shape.shard.Holds(seed) ? 1 : 0;
    return held;
}

std::string ShardName(const TuneShard& shard) {
    return "shard " + std::to_string(shard.index) + "/" + std::to_string(shard.count);
}

// The first turn from 0 to turns that the player has no row of, if any.
std::optional<int> MissingTurn(const TunePlayer& player, int turns) {
    int expected = 0;
    for (const TuneSample& sample : player.samples) {
        if (sample.turn != expected) return expected;
        ++expected;
    }
    if (expected <= turns) return expected;
    return std::nullopt;
}

// Every player the shape holds under every configuration, with every turn's row, and no other.
void CheckWhole(const TuneResults& results, const TuneRunShape& shape,
                const std::filesystem::path& file) {
    const auto fail = [&](const std::string& what) { throw Error(Named(file) + ": " + what); };
    for (const TuneConfig& config : results.Configs()) {
        // Walks the recorded players in step with the seeds, which relies on them being in
        // ascending seed order.
        std::size_t next = 0;
        for (int seed = 1; seed <= shape.players; ++seed) {
            if (!shape.shard.Holds(seed)) continue;
            // If the shard holds 1, 3 and 5 but only 1 and 5 have rows, seed 3 meets player 5 here
            // and is named as missing.
            if (next == config.players.size() || config.players[next].seed != seed)
                fail("no rows of player " + std::to_string(seed) + " under " + Quoted(config.name) +
                     ", one of " + ShardName(shape.shard) + "'s");
            const TunePlayer& player = config.players[next++];
            if (const std::optional<int> turn = MissingTurn(player, shape.turns))
                fail("player " + std::to_string(seed) + " under " + Quoted(config.name) +
                     " has no row of turn " + std::to_string(*turn) + " of 0 to " +
                     std::to_string(shape.turns));
            // back() has a row to give: MissingTurn returned nothing, so turns 0 to shape.turns
            // are all there.
            if (player.samples.back().turn != shape.turns)
                fail("player " + std::to_string(seed) + " under " + Quoted(config.name) +
                     " has a row of turn " + std::to_string(player.samples.back().turn) +
                     ", past the run's " + std::to_string(shape.turns));
        }
        // Every expected seed has been matched, so a player left over does not belong to this
        // shard.
        if (next != config.players.size())
            fail("player " + std::to_string(config.players[next].seed) + " under " +
                 Quoted(config.name) + " is not one of " + ShardName(shape.shard) + "'s " +
                 std::to_string(shape.players) + " players");
    }
}

std::string ShapeText(const TuneRunShape& shape) {
    return std::to_string(shape.players) + " players, " + std::to_string(shape.turns) + " turns, " +
           std::to_string(shape.shard.count) + " shards" +
           (shape.sweepKey.empty() ? "" : ", a sweep of " + Quoted(shape.sweepKey));
}

// The shard index is left out because it differs between the shards of one run; the == of
// TuneRunShape would compare it too.
bool SameRun(const TuneRunShape& a, const TuneRunShape& b) {
    return a.players == b.players && a.turns == b.turns && a.shard.count == b.shard.count &&
           a.sweepKey == b.sweepKey;
}

}  // namespace

FileWriteResult TuneRunFolder::Write(const std::filesystem::path& dir, const TuneResults& results,
                                     const TuneRunShape& shape) {
    const std::string configs = ConfigsJson(results, shape).dump(2) + '\n';
    // When this write fails, players.csv is not attempted and the caller gets this error.
    if (FileWriteResult written = AtomicFile::Write(dir / configsFile, Bytes(configs)); !written) {
        return written;
    }
    return AtomicFile::Write(dir / playersFile, Bytes(TuneCsv::Write(results)));
}

TuneRunFolder::Contents TuneRunFolder::Read(const std::filesystem::path& dir) {
    Contents contents;
    // Must come first: the configurations and the shape decide how many rows players.csv should
    // have.
    contents.shape = DeclareConfigs(dir / configsFile, contents.results);
    const std::filesystem::path players = dir / playersFile;
    // 2 configurations, 40 players held and 300 turns make 2 * 40 * 301 = 24080 rows, turn 0
    // included. The cast on the first factor keeps the whole product in long long.
    const long long rows = static_cast<long long>(contents.results.Configs().size()) *
                           PlayersHeld(contents.shape) * (contents.shape.turns + 1);
    std::ifstream in(players, std::ios::binary);
    if (!in) throw Error(Named(players) + ": cannot be read");
    try {
        TuneCsv::Read(in, Named(players), contents.results, rows);
    } catch (const TuneCsv::Error& error) {
        throw Error(error.what());
    }
    // A read error ends the stream much as the end of the file does, so it is reported here before
    // CheckWhole would blame a missing row.
    if (in.bad()) throw Error(Named(players) + ": cannot be read");
    CheckWhole(contents.results, contents.shape, players);
    return contents;
}

TuneRunFolder::Contents TuneRunFolder::ReadMerged(const std::vector<std::filesystem::path>& dirs) {
    Contents merged;
    std::map<int, std::filesystem::path> shardFolders;  // by shard index
    for (const std::filesystem::path& dir : dirs) {
        Contents shard = Read(dir);
        // The first folder has nothing to be compared with; each later one is held against the
        // shape of the one before, which already matched the rest.
        if (!shardFolders.empty() && !SameRun(shard.shape, merged.shape))
            throw Error(Named(dir) + ": a shard of another run (" + ShapeText(shard.shape) +
                        ", not " + ShapeText(merged.shape) + ")");
        // emplace leaves an existing entry alone, so at still points to the folder that brought
        // this shard first, and the message can name both.
        if (const auto [at, added] = shardFolders.emplace(shard.shape.shard.index, dir); !added)
            throw Error(Named(dir) + ": " + ShardName(shard.shape.shard) + " again (" +
                        Named(at->second) + " holds it too)");
        merged.shape = shard.shape;
        try {
            merged.results.Merge(std::move(shard.results));
        } catch (const TuneResults::Error& error) {
            throw Error(Named(dir) + ": " + error.what());
        }
    }
    // Without this, an empty list would go on to the loop below and be reported as a missing
    // shard.
    if (shardFolders.empty()) throw Error("no shard folders to merge");
    // Each index was checked to lie within 1 to count when it was read, so finding all of these
    // proves the set complete. The lowest missing one is named.
    for (int index = 1; index <= merged.shape.shard.count; ++index) {
        if (shardFolders.count(index) == 0)
            throw Error(ShardName({index, merged.shape.shard.count}) +
                        " is missing: none of the folders holds it (its first player is " +
                        std::to_string(index) + ")");
    }
    // Back to the default shard, 1/1, so that the merged folder is written, and can be read again,
    // as a whole run.
    merged.shape.shard = {};
    return merged;
}
