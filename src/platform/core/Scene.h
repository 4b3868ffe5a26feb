#pragma once

#include <string>

// A loaded scene: its objects are the roots that name it (and their children).
class Scene {
public:
    Scene(std::string name, int buildIndex) : name(std::move(name)), buildIndex(buildIndex) {}
    const std::string name;
    const int buildIndex;  // -1 for the scene of objects that survive scene loads
};
