#pragma once

#include <cstddef>

#include "platform/memory/SmallBlockPool.h"

// What a tween animates: where it starts, where it ends and how a point in between is written to
// the target. The start is read when the tween is made, so a tween made right after the game sets
// a value starts from that value.
class TweenTrack {
public:
    TweenTrack() = default;
    TweenTrack(const TweenTrack&) = delete;
    TweenTrack& operator=(const TweenTrack&) = delete;
    virtual ~TweenTrack() = default;

    // One or more tracks a ball's jump and fall: from the pool, not malloc.
    static void* operator new(std::size_t size) { return SmallBlockPool::Allocate(size); }
    static void operator delete(void* track, std::size_t size) noexcept {
        SmallBlockPool::Free(track, size);
    }

    // eased: the progress through the tween's ease; linear: its plain progress in time. Both run
    // from 0 to 1, and at 1 the track writes its end value exactly.
    virtual void Apply(float eased, float linear) = 0;
    // The end value given was an offset from the start.
    virtual void MakeRelative() = 0;
    // How far the value travels, for tweens whose duration is a speed.
    virtual float Distance() const = 0;
};
