#include "platform/analytics/RemoteConfig.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

// Keeps a warning to one readable line even when the offending value is a large object.
static constexpr std::size_t kMaxDescribedLength = 80;

static std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return text.str();
}

static std::optional<int> ToInt(const nlohmann::json& value) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(kMax)) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number < kMin || number > kMax) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (!value.is_number_float()) {
        return std::nullopt;
    }
    double truncated = std::trunc(value.get<double>());
    // NaN fails both comparisons, so it falls through to the default with infinities.
    if (truncated >= kMin && truncated <= kMax) {
        return static_cast<int>(truncated);
    }
    return std::nullopt;
}

static std::optional<float> ToFloat(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        // Every 64-bit integer is within float range, if not exactly representable.
        return value.is_number_unsigned() ? static_cast<float>(value.get<std::uint64_t>())
                                          : static_cast<float>(value.get<std::int64_t>());
    }
    if (!value.is_number_float()) {
        return std::nullopt;
    }
    double number = value.get<double>();
    if (std::fabs(number) <= std::numeric_limits<float>::max()) {
        return static_cast<float>(number);
    }
    return std::nullopt;
}

// nlohmann writes non-finite numbers as null, which would make the warning misleading.
static std::string Describe(const nlohmann::json& value) {
    if (value.is_number_float()) {
        return fmt::format("{}", value.get<double>());
    }
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kMaxDescribedLength) {
        text.resize(kMaxDescribedLength);
        text += "...";
    }
    return text;
}

RemoteConfig RemoteConfig::FromFile(const std::filesystem::path& file) {
    RemoteConfig config;
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        spdlog::info("No remote config at {}; using the game's defaults", file.string());
        return config;
    }
    std::optional<std::string> text;
    if (status.type() == std::filesystem::file_type::regular) {
        text = ReadWholeFile(file);
    }
    if (!text) {
        spdlog::warn("Could not read remote config {}; using the game's defaults", file.string());
        return config;
    }
    try {
        nlohmann::json root = nlohmann::json::parse(*text);
        if (!root.is_object()) {
            spdlog::warn(
                "Remote config {} holds a JSON {}, not an object; using the game's defaults",
                file.string(), root.type_name());
            return config;
        }
        for (auto& [key, value] : root.items()) {
            config.values_.insert_or_assign(key, std::move(value));
        }
    } catch (const std::exception& problem) {
        spdlog::warn("Remote config {} is not valid JSON ({}); using the game's defaults",
                     file.string(), problem.what());
        config.values_.clear();
    }
    return config;
}

void RemoteConfig::Set(std::string key, nlohmann::json value) {
    // A replaced value deserves its own warning if it is wrong too.
    auto warned = warnedKeys_.find(key);
    if (warned != warnedKeys_.end()) {
        warnedKeys_.erase(warned);
    }
    values_.insert_or_assign(std::move(key), std::move(value));
}

bool RemoteConfig::Has(std::string_view key) const {
    return values_.contains(key);
}

const nlohmann::json* RemoteConfig::Find(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

void RemoteConfig::WarnOnce(std::string_view key, const nlohmann::json& value,
                            std::string_view wanted) const {
    if (warnedKeys_.contains(key)) {
        return;
    }
    warnedKeys_.emplace(key);
    spdlog::warn("Remote config '{}' holds {}, which is not {}; using the game's default", key,
                 Describe(value), wanted);
}

int RemoteConfig::GetInt(std::string_view key, int defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (std::optional<int> number = ToInt(*value)) {
        return *number;
    }
    WarnOnce(key, *value, "an int");
    return defaultValue;
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (std::optional<float> number = ToFloat(*value)) {
        return *number;
    }
    WarnOnce(key, *value, "a float");
    return defaultValue;
}

bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    WarnOnce(key, *value, "a bool");
    return defaultValue;
}

std::string RemoteConfig::GetString(std::string_view key, std::string defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    WarnOnce(key, *value, "a string");
    return defaultValue;
}
