/*
 * Stores tuning results as two files in a folder and rebuilds them from there. Writing turns the
 * configurations into JSON and leaves the samples to TuneCsv; reading goes the same way back, with
 * the configurations declared before the samples are read. ReadMerged repeats that for each folder
 * and joins the results. Errors from the JSON, CSV and results code are rethrown as this class's
 * Error.
 */
#include "app/TuneRunFolder.h"

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "app/OutsideText.h"
#include "app/TuneCsv.h"
#include "app/TuneResults.h"
#include "platform/analytics/RemoteConfig.h"

namespace {

// Borrows the characters without copying them, so the text must outlive the span.
std::span<const std::byte> Bytes(std::string_view text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

std::string Named(const std::filesystem::path& file) {
    return OutsideText::Printable(file.string());
}

// Binary mode keeps line endings as they are stored. An empty file gives an empty string, not an
// error: copying nothing marks only the output stream as failed, and that one is not tested.
std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) throw TuneRunFolder::Error(Named(file) + ": cannot be read");
    return text.str();
}

nlohmann::json ConfigsJson(const TuneResults& results) {
    // Made an array explicitly, because without any configurations a default json would be written
    // as null, which DeclareConfigs refuses.
    nlohmann::json configs = nlohmann::json::array();
    for (const TuneConfig& config : results.Configs()) {
        configs.push_back({{"name", config.name}, {"remoteValues", config.remoteValues}});
    }
    return {{"configs", configs}};
}

// An unreadable file already throws the folder's Error, which neither handler matches, so it
// passes through with its own message.
nlohmann::json ParsedJson(const std::filesystem::path& file) {
    try {
        return RemoteConfig::ParseJson(ReadWholeFile(file));
    } catch (const nlohmann::json::parse_error&) {
        throw TuneRunFolder::Error(Named(file) + ": not JSON");
    } catch (const RemoteConfig::NestedTooDeep&) {
        throw TuneRunFolder::Error(Named(file) + ": nested too deep");
    }
}

// Declares the configurations of configs.json in results.
void DeclareConfigs(const std::filesystem::path& file, TuneResults& results) {
    const nlohmann::json json = ParsedJson(file);
    const auto fail = [&](const std::string& what) {
        throw TuneRunFolder::Error(Named(file) + ": " + what);
    };
    // The order matters: on a const json, [] requires the key to exist, so contains is asked
    // first. Since fail throws, the code after each test can rely on the shape.
    if (!json.is_object() || !json.contains("configs") || !json["configs"].is_array()) {
        fail("no \"configs\" array");
    }
    for (const nlohmann::json& config : json["configs"]) {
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
}

}  // namespace

FileWriteResult TuneRunFolder::Write(const std::filesystem::path& dir, const TuneResults& results) {
    const std::string configs = ConfigsJson(results).dump(2) + '\n';
    // If this write fails, players.csv is not touched and the caller gets the first error.
    if (FileWriteResult written = AtomicFile::Write(dir / configsFile, Bytes(configs)); !written) {
        return written;
    }
    return AtomicFile::Write(dir / playersFile, Bytes(TuneCsv::Write(results)));
}

TuneResults TuneRunFolder::Read(const std::filesystem::path& dir) {
    TuneResults results;
    DeclareConfigs(dir / configsFile, results);
    const std::filesystem::path players = dir / playersFile;
    try {
        TuneCsv::Read(ReadWholeFile(players), Named(players), results);
    } catch (const TuneCsv::Error& error) {
        throw Error(error.what());
    }
    return results;
}

TuneResults TuneRunFolder::ReadMerged(const std::vector<std::filesystem::path>& dirs) {
    TuneResults merged;
    for (const std::filesystem::path& dir : dirs) {
        TuneResults shard = Read(dir);
        try {
            // The first folder meets empty results and is taken whole; each later one must match
            // its configurations. The message names the folder being added when the clash shows.
            // An empty list of folders gives empty results.
            merged.Merge(std::move(shard));
        } catch (const TuneResults::Error& error) {
            throw Error(Named(dir) + ": " + error.what());
        }
    }
    return merged;
}
