#pragma once

#include <string>

class AdvertisingService;
class AnalyticsLog;
class Haptics;
class Input;
class PreferenceStore;
class RemoteConfig;

// The outside services a world talks to. The app owns them and wires them in; a test wires in what
// it needs. The platform layer never creates one behind the game's back.
struct Services {
    PreferenceStore* prefs = nullptr;
    RemoteConfig* remoteConfig = nullptr;
    AnalyticsLog* analytics = nullptr;
    Haptics* haptics = nullptr;         // null on a device that cannot vibrate
    Input* input = nullptr;             // the pointer; null in a world that takes no input
    AdvertisingService* ads = nullptr;  // null: this world shows no adverts
    // The build's application key, which the game initialises the advertising service with.
    std::string adAppKey;
};
