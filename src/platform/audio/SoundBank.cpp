/*
 * A name leads to an entry holding either a finished clip or the recipe for one. Find and MakeNext
 * both go through Made, which turns the second kind into the first on demand.
 */
#include "platform/audio/SoundBank.h"

void SoundBank::Add(AudioClip clip) {
    // Copied out first, since the clip itself is moved away in the next statement.
    std::string name = clip.name;
    clips.insert_or_assign(std::move(name), Entry{std::move(clip), nullptr});
}

void SoundBank::Add(std::string name, Recipe recipe) {
    clips.insert_or_assign(std::move(name), Entry{std::nullopt, std::move(recipe)});
}

const AudioClip& SoundBank::Made(const std::string& name, Entry& entry) {
    if (!entry.clip) {
        entry.clip = entry.recipe();
        entry.clip->name = name;
        // The recipe is not needed again, so whatever it captured is released.
        entry.recipe = nullptr;
    }
    return *entry.clip;
}

const AudioClip* SoundBank::Find(std::string_view name) const {
    const auto found = clips.find(name);
    return found == clips.end() ? nullptr : &Made(found->first, found->second);
}

std::vector<std::string_view> SoundBank::Names() const {
    std::vector<std::string_view> names;
    for (const auto& [name, clip] : clips) names.push_back(name);
    return names;
}

bool SoundBank::MakeNext() {
    for (auto& [name, entry] : clips) {
        if (entry.clip) continue;
        Made(name, entry);
        return true;
    }
    return false;
}
