#pragma once

// Curves that map a tween's progress in time to its progress in value.
enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad };

// The ease of every tween that sets none.
inline constexpr Ease defaultEase = Ease::OutQuad;

// Progress 0..1 through the curve; 0 and 1 map exactly onto themselves, so a tween lands on its
// end value and not a rounding error beside it.
float EaseValue(Ease ease, float progress);
