#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <utility>

#include "platform/tween/TweenTrack.h"

// A straight run from start to end of a float, a vector or a colour.
template <class T>
class LerpTrack : public TweenTrack {
public:
    using Setter = std::function<void(const T&)>;

    LerpTrack(const T& start, const T& end, Setter setter)
        : start(start), end(end), setter(std::move(setter)) {}

    // glm::mix weighs start by (1 - t) and end by t, so t = 1 gives the end value bit for bit.
    void Apply(float eased, float /*linear*/) override { setter(glm::mix(start, end, eased)); }
    void MakeRelative() override { end = start + end; }
    float Distance() const override { return glm::distance(start, end); }

private:
    T start;
    T end;
    Setter setter;
};
