/*
 * Clips live in map nodes, so a pointer from Find outlasts later Adds, even one replacing its
 * name.
 */
#include "platform/render/AnimationClips.h"

void AnimationClips::Add(std::string name, Clip clip) {
    clips.insert_or_assign(std::move(name), std::move(clip));
}

const AnimationClips::Clip* AnimationClips::Find(std::string_view name) const {
    const auto found = clips.find(name);
    return found == clips.end() ? nullptr : &found->second;
}
