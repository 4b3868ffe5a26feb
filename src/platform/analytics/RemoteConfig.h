#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/files/OutsideJson.h"

// Tuning values that the live game would fetch from a configuration service; here they come from
// a JSON object on disk or from the test driver. Every lookup carries the game's own default, and
// a bad file or a badly typed or out-of-range value falls back to it, because a typo in remote data
// must never break the game. Not thread-safe: lookups remember which keys they already warned
// about.
class RemoteConfig {
public:
    // Deeper nesting than any tuning value needs. Copying, comparing, dumping and freeing a JSON
    // value each recurse once per level, so outside text nested deeper is refused while parsing.
    static constexpr int maxNesting = 32;
    // A real file holds a few dozen values in a few kilobytes; a bigger one is not a configuration
    // and is refused whole rather than held in memory and looked through every frame.
    static constexpr std::size_t maxFileBytes = 1 << 20;
    static constexpr std::size_t maxKeys = 1000;

    using NestedTooDeep = OutsideJson::NestedTooDeep;

    RemoteConfig() = default;

    // A missing file is normal (nothing configured); a broken one, one nested deeper than
    // maxNesting, larger than maxFileBytes or with more than maxKeys values included, logs one
    // warning and gives no values. Never throws.
    static RemoteConfig FromFile(const std::filesystem::path& file);
    // The values of a JSON object, as a file holding it would give them.
    static RemoteConfig FromObject(const nlohmann::json& object);
    // Parses outside JSON text, in time linear in its length. Throws nlohmann::json::parse_error
    // for text that is not JSON and NestedTooDeep for text that nests deeper than maxNesting.
    static nlohmann::json ParseJson(std::string_view text);

    void Set(std::string key, nlohmann::json value);
    bool Has(std::string_view key) const;
    // Every value as it was given, checked or not: what a run was configured with.
    nlohmann::json ToJson() const;

    // Numbers with a fraction are truncated toward zero; values outside the int range, or outside
    // [min, max] when given, read as the default.
    int GetInt(std::string_view key, int defaultValue) const;
    int GetInt(std::string_view key, int defaultValue, int min, int max) const;
    // Values outside the float range, or outside [min, max] when given, read as the default.
    float GetFloat(std::string_view key, float defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue, float min, float max) const;
    // Only JSON true and false count; 1 or "true" are a different type.
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::string GetString(std::string_view key, std::string defaultValue) const;

private:
    const nlohmann::json* Find(std::string_view key) const;
    void WarnOnce(std::string_view key, const nlohmann::json& value, std::string_view wanted) const;

    std::map<std::string, nlohmann::json, std::less<>> values_;
    // Lookups run every frame, so each misconfigured key is reported once, not per lookup.
    mutable std::set<std::string, std::less<>> warnedKeys_;
};
