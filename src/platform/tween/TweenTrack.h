#pragma once

// What a tween animates: where it starts, where it ends and how a point in between is written to
// the target. The start is read when the tween is made, so a tween made right after the game sets
// a value starts from that value.
class TweenTrack {
public:
    TweenTrack() = default;
    TweenTrack(const TweenTrack&) = delete;
    TweenTrack& operator=(const TweenTrack&) = delete;
    virtual ~TweenTrack() = default;

    // eased: the progress through the tween's ease; linear: its plain progress in time. Both run
    // from 0 to 1, and at 1 the track writes its end value exactly.
    virtual void Apply(float eased, float linear) = 0;
    // The end value given was an offset from the start.
    virtual void MakeRelative() = 0;
    // How far the value travels, for tweens whose duration is a speed.
    virtual float Distance() const = 0;
};
