#pragma once

#include <functional>
#include <string>

class AdvertisingService;
class AnalyticsLog;
class Haptics;
class HttpClient;
class Input;
class LinkOpener;
class NetworkReachability;
class PreferenceStore;
class RemoteConfig;
class ReviewService;

// The outside services a world talks to. The app owns them and wires them in; a test wires in what
// it needs. The platform layer never creates one behind the game's back.
struct Services {
    PreferenceStore* prefs = nullptr;
    RemoteConfig* remoteConfig = nullptr;
    AnalyticsLog* analytics = nullptr;
    Haptics* haptics = nullptr;         // null on a device that cannot vibrate
    Input* input = nullptr;             // the pointer; null in a world that takes no input
    AdvertisingService* ads = nullptr;  // null: this world shows no adverts
    ReviewService* review = nullptr;    // null: this world never asks for a store review
    // The build's application key, which the game initialises the advertising service with.
    std::string adAppKey;
    HttpClient* http = nullptr;                   // null: this world sends nothing
    NetworkReachability* reachability = nullptr;  // null: this world has no network
    // The installed app's identifier (its package name), which the game tells its backend.
    std::string applicationId;
    // The build's backend, "https://host[:port]"; empty when the build has none.
    std::string backendUrl;
    LinkOpener* links = nullptr;  // null: links go nowhere
    // The build's account on the photo-sharing app, whose page the studio link opens.
    std::string studioAccount;
    // Hands the player the recording of this session as a file, to attach to a bug report; null
    // where nothing is recorded or a file cannot be handed over (a desktop run records with
    // --record).
    std::function<void()> saveSession;
};
