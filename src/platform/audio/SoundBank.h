#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

// The sounds a world plays, by name, registered by the game at start; an AudioSource names its
// clip. A clip stays in place once added, as voices play it where it is: register before anything
// plays.
//
// A clip may be registered as the recipe that makes it: its samples are made the first time it is
// found (or when MakeNext is given the time), so a start pays for no sound it does not play. The
// recipe must always make the same clip: a clip made late is the clip made early.
class SoundBank {
public:
    using Recipe = std::function<AudioClip()>;

    // A name given again replaces the earlier clip.
    void Add(AudioClip clip);
    // The same, made when first needed; the clip takes that name whatever the recipe calls it.
    void Add(std::string name, Recipe recipe);
    // Null for a name the bank does not have.
    const AudioClip* Find(std::string_view name) const;
    std::vector<std::string_view> Names() const;
    // Makes the first clip, in name order, not made yet; false when every clip is made. A frame
    // with time to spare calls it, so that no later play has to wait for a long clip to be made.
    bool MakeNext();

private:
    struct Entry {
        std::optional<AudioClip> clip;
        Recipe recipe;
    };
    static const AudioClip& Made(const std::string& name, Entry& entry);

    // Mutable: making a clip on its first Find changes no answer the bank gives.
    mutable std::map<std::string, Entry, std::less<>> clips;
};
