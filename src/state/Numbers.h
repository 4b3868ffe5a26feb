#pragma once

#include <algorithm>
#include <climits>

// Powers, counts, prices and the coin balance are 32-bit. A result past the range holds at its
// end, with its true sign, instead of wrapping into a nonsense power or a negative ball count.
inline int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

inline int AddClamped(int a, int b) { return ClampToInt(static_cast<long long>(a) + b); }

inline int MultiplyClamped(int a, int b) { return ClampToInt(static_cast<long long>(a) * b); }

// A float past the int range has no int value in C++: it holds at the range's end instead, and a
// NaN reads as the top. Inside the range the fraction is cut off, towards zero.
inline int TruncateToInt(float value) {
    constexpr float intLimit = 2147483648.f;
    if (!(value < intLimit)) return INT_MAX;
    if (value < -intLimit) return INT_MIN;
    return static_cast<int>(value);
}
