#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

// The settings of a build: what differs between a studio's builds of the same game, never written
// into the logic. Every field has the built-in value a build without a settings file runs with.
struct Settings {
    std::string adAppKey = "9e0b27a3d";
    double adBannerLoadSeconds = 2;
    bool adsReady = true;
    bool reviewFails = false;  // the store refuses every review request
    // "https://host[:port]", kept without a trailing '/'; none: the installation is never
    // registered.
    std::optional<std::string> backendUrl;
    std::optional<std::filesystem::path> backendCaFile;  // none: the system's certificates
    std::string applicationId = "org.pyramid.game";
    std::string studioAccount;  // the name the studio page link opens; none yet
    // Who draws the window: "auto" (a hardware GPU where there is one), "software" or "gpu".
    std::string renderer = "auto";

    // A bad file: its message is one line naming the file and what is wrong with it.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // The built-in values overridden by the JSON object in file. An unreadable file, one that is
    // not a JSON object, an unknown key or a value of the wrong type throws Error: a build must not
    // run on settings it did not mean.
    static Settings Load(const std::filesystem::path& file);
    // The same from a JSON object already read; name says where it came from in the message.
    static Settings FromJson(const nlohmann::json& object, const std::string& name);
    // Every key with the value in force, as a settings file would hold it.
    nlohmann::json ToJson() const;
};
