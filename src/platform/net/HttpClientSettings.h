#pragma once

#include <chrono>
#include <filesystem>

// How an HttpClient talks to its servers. Certificates and host names are always verified; what
// can be chosen is whom to trust and how long to wait.
struct HttpClientSettings {
    // A CA bundle for a private server with its own certificate authority; empty trusts the
    // system's roots.
    std::filesystem::path caFile;
    // A server that does not answer must not keep a request alive for long: the game only learns
    // the outcome when the transfer ends.
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
};
