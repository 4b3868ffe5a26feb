#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

// The sounds a world plays, by name, registered by the game at start; an AudioSource names its
// clip. A clip stays in place once added, as voices play it where it is: register before anything
// plays.
class SoundBank {
public:
    // A name given again replaces the earlier clip.
    void Add(AudioClip clip);
    // Null for a name the bank does not have.
    const AudioClip* Find(std::string_view name) const;
    std::vector<std::string_view> Names() const;

private:
    std::map<std::string, AudioClip, std::less<>> clips;
};
