/*
 * Turns loosely typed JSON into the typed tuning values the game asks for. FromFile, FromObject
 * and Set store values as they come, and a value's type and range are judged only when a getter
 * reads it. A getter finds the value, converts it and checks its range; a missing key gives the
 * caller's default silently, a misfit gives it after a warning through WarnOnce. That warning is
 * limited to one per key by warnedKeys_, which const lookups change and Set resets. The text
 * helpers keep each described value short, whatever its size or depth.
 */
#include "platform/analytics/RemoteConfig.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/files/BoundedText.h"

// Keeps a warning to one readable line even when the offending value is a large object.
static constexpr std::size_t kMaxDescribedLength = 80;

// The unsigned test comes first because nlohmann's is_number_integer is also true for unsigned
// numbers. Read as signed, 18446744073709551615 would turn into -1 and pass the range check.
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
    // Truncating before the range check lets 2147483647.9 through as 2147483647. The check has to
    // come before the cast, since casting a double outside the int range is undefined.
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
    // Checked while still a double, because converting one beyond the float range is undefined.
    // 1e39 is refused here, and so are infinities and NaN.
    if (std::fabs(number) <= std::numeric_limits<float>::max()) {
        return static_cast<float>(number);
    }
    return std::nullopt;
}

// A JSON string, cut short first so that a long one is never copied whole.
static std::string QuotedPrefix(std::string_view text) {
    // The cut counts bytes and may split a UTF-8 character. The default error handler would throw
    // on that, while replace writes a substitution character.
    return nlohmann::json(std::string(text.substr(0, kMaxDescribedLength)))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// nlohmann writes non-finite numbers as null, which would make the warning misleading.
static std::string ScalarText(const nlohmann::json& value) {
    if (value.is_number_float()) {
        return fmt::format("{}", value.get<double>());
    }
    if (value.is_string()) {
        return QuotedPrefix(value.get_ref<const std::string&>());
    }
    return value.dump();
}

// The first characters of the value's JSON text, written with an explicit stack of the arrays and
// objects still open, so neither the depth nor the size of the value matters.
static std::string TextPrefix(const nlohmann::json& value) {
    // A container still being written and its next child. For {"a":[1,2]} the object is pushed,
    // then the array; the array closes and is popped first, then the object.
    struct Open {
        const nlohmann::json* container;
        nlohmann::json::const_iterator next;
    };
    std::vector<Open> open;
    std::string text;
    auto write = [&](const nlohmann::json& item) {
        if (item.is_structured()) {
            text += item.is_array() ? '[' : '{';
            open.push_back({&item, item.cbegin()});
        } else {
            text += ScalarText(item);
        }
    };
    write(value);
    // Each pass adds at least one character, so a huge array ends after some 80 passes. One item
    // may overshoot the limit, and the cut below trims it.
    while (!open.empty() && text.size() <= kMaxDescribedLength) {
        Open& top = open.back();
        if (top.next == top.container->cend()) {
            text += top.container->is_array() ? ']' : '}';
            open.pop_back();
            continue;
        }
        if (top.next != top.container->cbegin()) {
            text += ',';
        }
        if (top.container->is_object()) {
            text += QuotedPrefix(top.next.key()) + ':';
        }
        // Refers into the JSON value, not the stack, so it stays valid when write grows the stack.
        const nlohmann::json& item = *top.next;
        ++top.next;
        write(item);  // may grow the stack, which `top` refers into: nothing uses it after this
    }
    // text[cut] is the first byte dropped. If a two-byte character fills bytes 79 and 80, byte 80
    // is a continuation byte, so the cut moves back to 79 and the whole character goes.
    if (text.size() > kMaxDescribedLength) {
        std::size_t cut = kMaxDescribedLength;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;  // not inside a UTF-8 sequence
        }
        text.resize(cut);
        text += "...";
    }
    return text;
}

// "an array ([[[[...)", "a string ("yes")": outside values are never written whole into the log.
static std::string Describe(const nlohmann::json& value) {
    if (value.is_null()) {
        return "null";
    }
    // Only arrays and objects are structured, and both names start with a vowel.
    const char* article = value.is_structured() ? "an" : "a";
    return fmt::format("{} {} ({})", article, value.type_name(), TextPrefix(value));
}

nlohmann::json RemoteConfig::ToJson() const {
    // Starts as an object so that a config without values gives {} and not null.
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : values_) values[key] = value;
    return values;
}

nlohmann::json RemoteConfig::ParseJson(std::string_view text) {
    return OutsideJson::Parse(text, maxNesting);
}

RemoteConfig RemoteConfig::FromFile(const std::filesystem::path& file) {
    RemoteConfig config;
    // The error_code overload reports failure without throwing, which matters outside the try
    // block. A status that could not be read is not a regular file either, so it ends in the
    // warning below.
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        spdlog::info("No remote config at {}; using the game's defaults", file.string());
        return config;
    }
    // The first matching handler runs, so the specific ones stand before std::exception, which
    // reports its problem as invalid JSON.
    try {
        if (status.type() != std::filesystem::file_type::regular)
            throw BoundedText::Unreadable("not a regular file");
        nlohmann::json root = ParseJson(BoundedText::ReadFile(file, maxFileBytes));
        if (!root.is_object()) {
            spdlog::warn(
                "Remote config {} holds a JSON {}, not an object; using the game's defaults",
                file.string(), root.type_name());
            return config;
        }
        // Exactly maxKeys values are still accepted; one more and none are kept.
        if (root.size() > maxKeys) {
            spdlog::warn("Remote config {} holds more than {} values; using the game's defaults",
                         file.string(), maxKeys);
            return config;
        }
        for (auto& [key, value] : root.items()) {
            config.values_.insert_or_assign(key, std::move(value));
        }
    } catch (const BoundedText::Unreadable& problem) {
        spdlog::warn("Could not read remote config {} ({}); using the game's defaults",
                     file.string(), problem.what());
    } catch (const BoundedText::TooLong& problem) {
        spdlog::warn("Remote config {} is {}; using the game's defaults", file.string(),
                     problem.what());
    } catch (const NestedTooDeep& problem) {
        spdlog::warn("Remote config {} is {}; using the game's defaults", file.string(),
                     problem.what());
        config.values_.clear();
    } catch (const std::exception& problem) {
        spdlog::warn("Remote config {} is not valid JSON ({}); using the game's defaults",
                     file.string(), problem.what());
        // A failure partway through the copying would leave some keys set; clearing keeps the
        // result all or nothing.
        config.values_.clear();
    }
    return config;
}

// Expects an object: nlohmann's items() would also walk an array, storing its elements under "0",
// "1" and so on.
RemoteConfig RemoteConfig::FromObject(const nlohmann::json& object) {
    RemoteConfig config;
    for (const auto& [key, value] : object.items()) config.values_.insert_or_assign(key, value);
    return config;
}

void RemoteConfig::Set(std::string key, nlohmann::json value) {
    // A replaced value deserves its own warning if it is wrong too.
    auto warned = warnedKeys_.find(key);
    if (warned != warnedKeys_.end()) {
        warnedKeys_.erase(warned);
    }
    // The key is moved away here, so the warning has to be looked up before.
    values_.insert_or_assign(std::move(key), std::move(value));
}

bool RemoteConfig::Has(std::string_view key) const { return values_.contains(key); }

// Null means the key is absent. A stored JSON null gives a valid pointer, so the getters warn
// about it.
const nlohmann::json* RemoteConfig::Find(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

// The memory is per key, not per type or range: a key that failed as an int stays silent when it
// then fails as a bool, until Set replaces it.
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
    return GetInt(key, defaultValue, std::numeric_limits<int>::min(),
                  std::numeric_limits<int>::max());
}

// Out-of-range values are not clamped. With 1 to 10, 10.9 truncates to 10 and is accepted, while
// 11 gives the default, which is itself returned unchecked.
int RemoteConfig::GetInt(std::string_view key, int defaultValue, int min, int max) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    std::optional<int> number = ToInt(*value);
    if (!number) {
        WarnOnce(key, *value, "an int");
        return defaultValue;
    }
    if (*number < min || *number > max) {
        WarnOnce(key, *value, fmt::format("an int from {} to {}", min, max));
        return defaultValue;
    }
    return *number;
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue) const {
    // lowest() is the most negative float; min() is the smallest positive normal one and would
    // refuse zero and negatives.
    return GetFloat(key, defaultValue, std::numeric_limits<float>::lowest(),
                    std::numeric_limits<float>::max());
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue, float min, float max) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    std::optional<float> number = ToFloat(*value);
    if (!number) {
        WarnOnce(key, *value, "a float");
        return defaultValue;
    }
    // Compared after rounding to float, so a JSON 0.1 meets a minimum of 0.1f; as a double it lies
    // just below it.
    if (*number < min || *number > max) {
        WarnOnce(key, *value, fmt::format("a float from {} to {}", min, max));
        return defaultValue;
    }
    return *number;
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
    // An empty string is a value like any other and does not give way to the default.
    if (value->is_string()) {
        return value->get<std::string>();
    }
    WarnOnce(key, *value, "a string");
    return defaultValue;
}
