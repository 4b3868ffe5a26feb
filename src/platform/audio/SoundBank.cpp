#include "platform/audio/SoundBank.h"

void SoundBank::Add(AudioClip clip) {
    std::string name = clip.name;
    clips.insert_or_assign(std::move(name), std::move(clip));
}

const AudioClip* SoundBank::Find(std::string_view name) const {
    const auto found = clips.find(name);
    return found == clips.end() ? nullptr : &found->second;
}

std::vector<std::string_view> SoundBank::Names() const {
    std::vector<std::string_view> names;
    for (const auto& [name, clip] : clips) names.push_back(name);
    return names;
}
