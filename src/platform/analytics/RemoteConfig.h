#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

// Tuning values that the live game would fetch from a configuration service; here they come from
// a JSON object on disk or from the test driver. Every lookup carries the game's own default, and
// a bad file or a badly typed value falls back to it, because a typo in remote data must never
// break the game. Not thread-safe: lookups remember which keys they already warned about.
class RemoteConfig {
  public:
    RemoteConfig() = default;

    // A missing file is normal (nothing configured); a broken one logs one warning. Never throws.
    static RemoteConfig FromFile(const std::filesystem::path& file);

    void Set(std::string key, nlohmann::json value);
    bool Has(std::string_view key) const;

    // Numbers with a fraction are truncated toward zero; values outside the int range read as
    // the default.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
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
