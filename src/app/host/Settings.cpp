/*
 * Turns a JSON settings file into a Settings value and back, refusing what it does not recognise.
 * The settingKeys table drives both directions: Load reads and parses the text, FromJson starts
 * from the built-in values and lets the matching row check and store each key, and ToJson asks
 * each row for its value. A new setting therefore needs a row here, or no file can set it and
 * ToJson leaves it out. Bad files and bad values end in Settings::Error, with the source's name in
 * front.
 */
#include "app/host/Settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/files/BoundedText.h"
#include "platform/files/OutsideText.h"
#include "platform/render/sdl/Window.h"

namespace {

// Nobody writes settings this long by hand; a bigger file is the wrong file.
constexpr std::uintmax_t maxFileBytes = 1 << 20;
// A banner that takes longer than this to load would never be seen.
constexpr double maxBannerLoadSeconds = 60;

using Json = nlohmann::json;

// One key of the file: how to read its value into the settings, or why it cannot be read.
struct SettingKey {
    const char* name;
    const char* expected;  // what the error says the value must be
    // Returns false for a value it refuses, and then leaves the settings as they were.
    std::function<bool(const Json&, Settings&)> read;
    // The reverse of read: it must give a value that read accepts, so that what ToJson returns can
    // be loaded again.
    std::function<Json(const Settings&)> write;
};

// The type is tested first because get_ref throws on a value that is not a string. An empty string
// is refused and into keeps its old value.
bool ReadText(const Json& value, std::string& into) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) return false;
    into = value.get<std::string>();
    return true;
}

// A null is a valid value here and clears the field, while an empty string is still an error. The
// text goes through a local string because T may be another type, such as a path.
template <typename T>
bool ReadOptionalText(const Json& value, std::optional<T>& into) {
    if (value.is_null()) {
        into.reset();
        return true;
    }
    std::string text;
    if (!ReadText(value, text)) return false;
    into = T(text);
    return true;
}

// Plain ASCII ranges, so the answer does not depend on the locale. Characters such as '/', ':' and
// '@' end the host.
bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.';
}

// "host", "host:port" or "[v6 address]:port", port 1 to 65535.
bool IsHostAndPort(std::string_view text) {
    // Ends up just past the host in both branches: 9 for "localhost:8443", leaving ":8443", and 5
    // for "[::1]:443", leaving ":443".
    std::size_t hostEnd = 0;
    if (text.starts_with('[')) {
        hostEnd = text.find(']');
        // Either the bracket is never closed, or nothing stands between the two.
        if (hostEnd == std::string_view::npos || hostEnd == 1) return false;
        for (char c : text.substr(1, hostEnd - 1))
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        ++hostEnd;
    } else {
        while (hostEnd < text.size() && IsHostCharacter(text[hostEnd])) ++hostEnd;
        if (hostEnd == 0) return false;
    }
    const std::string_view port = text.substr(hostEnd);
    if (port.empty()) return true;
    // The size counts the colon, so one to five digits are allowed. That also keeps the number at
    // 99999 or less, well within an int. A path fails here too: "localhost/api" leaves "/api",
    // which does not begin with a colon.
    if (port.size() < 2 || port.size() > 6 || port[0] != ':') return false;
    int number = 0;
    // Built digit by digit: ":8443" goes through 8, 84 and 844 to 8443.
    for (char c : port.substr(1)) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    // Five digits can still exceed the highest port, and ":0" gets this far as well.
    return number >= 1 && number <= 65535;
}

// The backend is the origin only: the game adds its endpoint's path. A trailing '/' is dropped.
bool ReadBackendUrl(const Json& value, std::optional<std::string>& into) {
    if (value.is_null()) {
        into.reset();
        return true;
    }
    constexpr std::string_view scheme = "https://";
    if (!value.is_string()) return false;
    std::string_view url = value.get_ref<const std::string&>();
    if (!url.starts_with(scheme)) return false;
    // The slash is dropped after the scheme only: "https://" alone has no host, not a shorter URL.
    std::string_view hostAndPort = url.substr(scheme.size());
    if (hostAndPort.ends_with('/')) hostAndPort.remove_suffix(1);
    if (!IsHostAndPort(hostAndPort)) return false;
    into = std::string(scheme) + std::string(hostAndPort);
    return true;
}

// Names must be unique, since FromJson stops at the first match. The order of the rows has no
// effect on the result of ToJson, because a nlohmann::json object sorts its keys.
const SettingKey settingKeys[] = {
    {"ad_app_key", "a non-empty string",
     [](const Json& v, Settings& s) { return ReadText(v, s.adAppKey); },
     [](const Settings& s) { return Json(s.adAppKey); }},
    {"ad_banner_load_seconds", "a number of seconds from 0 to 60",
     [](const Json& v, Settings& s) {
         // Whole numbers and fractions both pass, so 2 and 2.5 are fine; "2" in quotes is not.
         if (!v.is_number()) return false;
         const double seconds = v.get<double>();
         // NaN compares false with both limits, so it takes isfinite to refuse it.
         if (!std::isfinite(seconds) || seconds < 0 || seconds > maxBannerLoadSeconds) return false;
         s.adBannerLoadSeconds = seconds;
         return true;
     },
     [](const Settings& s) { return Json(s.adBannerLoadSeconds); }},
    {"ads_ready", "true or false",
     [](const Json& v, Settings& s) {
         if (!v.is_boolean()) return false;
         s.adsReady = v.get<bool>();
         return true;
     },
     [](const Settings& s) { return Json(s.adsReady); }},
    {"review_fails", "true or false",
     [](const Json& v, Settings& s) {
         if (!v.is_boolean()) return false;
         s.reviewFails = v.get<bool>();
         return true;
     },
     [](const Settings& s) { return Json(s.reviewFails); }},
    {"backend_url", "an https://host[:port] address or null",
     [](const Json& v, Settings& s) { return ReadBackendUrl(v, s.backendUrl); },
     [](const Settings& s) { return s.backendUrl ? Json(*s.backendUrl) : Json(nullptr); }},
    {"backend_ca_file", "a non-empty string or null",
     [](const Json& v, Settings& s) { return ReadOptionalText(v, s.backendCaFile); },
     [](const Settings& s) {
         return s.backendCaFile ? Json(s.backendCaFile->string()) : Json(nullptr);
     }},
    {"application_id", "a non-empty string",
     [](const Json& v, Settings& s) { return ReadText(v, s.applicationId); },
     [](const Settings& s) { return Json(s.applicationId); }},
    {"studio_account", "a string",
     [](const Json& v, Settings& s) {
         // Unlike the other texts this one may be empty: that is its built-in value, and it has to
         // survive being written and read back.
         if (!v.is_string()) return false;
         s.studioAccount = v.get<std::string>();
         return true;
     },
     [](const Settings& s) { return Json(s.studioAccount); }},
    {"renderer", "\"auto\", \"software\" or \"gpu\"",
     [](const Json& v, Settings& s) {
         // The programs call value() on this same lookup when they open a window, so an unknown
         // name has to be stopped here.
         if (!v.is_string() || !RendererChoiceNamed(v.get<std::string>())) return false;
         s.renderer = v.get<std::string>();
         return true;
     },
     [](const Settings& s) { return Json(s.renderer); }},
};

// Turns the reader's two exceptions into Settings::Error, so callers have one type to catch.
std::string ReadWholeFile(const std::filesystem::path& file, const std::string& name) {
    try {
        return BoundedText::ReadFile(file, maxFileBytes);
    } catch (const BoundedText::TooLong& error) {
        throw Settings::Error(name + " is " + error.what());
    } catch (const BoundedText::Unreadable& error) {
        throw Settings::Error("cannot read " + name + ": " + error.what());
    }
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& file) {
    const std::string name = "settings " + file.string();
    const std::string text = ReadWholeFile(file, name);
    Json object;
    // The library's parse_error and out_of_range are separate types, and each needs its own
    // handler to leave here as an Error.
    try {
        object = Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw Error(name + " is not JSON (at byte " + std::to_string(error.byte) + ")");
    } catch (const Json::out_of_range&) {
        // The parser refuses a number beyond a double's range (1e400) with this one instead.
        throw Error(name + " holds a number too large to read");
    }
    return FromJson(object, name);
}

// Stops at the first bad key and throws, so a caller gets complete settings or none. An empty
// object gives the built-in values.
Settings Settings::FromJson(const nlohmann::json& object, const std::string& name) {
    if (!object.is_object())
        throw Error(name + " must hold a JSON object, not " + OutsideText::Describe(object));
    Settings settings;
    for (const auto& [key, value] : object.items()) {
        const auto* known =
            std::find_if(std::begin(settingKeys), std::end(settingKeys),
                         [&key = key](const SettingKey& k) { return key == k.name; });
        // A misspelt key, such as "ad_ready" for "ads_ready", would otherwise leave the built-in
        // value in force unnoticed.
        if (known == std::end(settingKeys))
            throw Error(name + ": unknown key " + OutsideText::Quoted(key));
        if (!known->read(value, settings))
            throw Error(name + ": " + known->name + " must be " + known->expected + ", not " +
                        OutsideText::Describe(value));
    }
    return settings;
}

// Optional settings without a value are written as null rather than left out.
nlohmann::json Settings::ToJson() const {
    nlohmann::json object = nlohmann::json::object();
    for (const SettingKey& key : settingKeys) object[key.name] = key.write(*this);
    return object;
}
