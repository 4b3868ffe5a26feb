#pragma once

#include <string>

class World;

// The studio's page on the photo-sharing app, opened in that app through its deep link. The
// account is the build's; the desktop's opener decides what shows the link.
class StudioPage {
public:
    static constexpr const char* linkPrefix = "instagram://user?username=";

    static std::string LinkFor(const std::string& account) { return linkPrefix + account; }
    // Hands the link of the build's account to the world's link opener. A build without an
    // account has no page to open: a warning, and nothing is opened.
    static void Open(World& world);
};
