#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

// The clips of motion a game registers at start, by name, for its objects' Animation components
// to play: each scales its object over its length (squash and stretch), from progress 0 to 1.
class AnimationClips {
public:
    struct Clip {
        float seconds = 0.f;
        // The scale on top of the transform's at a progress from 0 (the start) toward 1.
        std::function<glm::vec3(float progress)> scale;
    };

    // A name given again replaces the earlier clip; register before anything plays.
    void Add(std::string name, Clip clip);
    // Null for a name nobody registered.
    const Clip* Find(std::string_view name) const;

private:
    std::map<std::string, Clip, std::less<>> clips;
};
