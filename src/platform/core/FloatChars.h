#pragma once

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

// std::from_chars and std::to_chars, floating point included, on every standard library the game
// builds with: libc++ 13 (the web build's) has the integer forms only. Its stand-ins read with
// strtod and write the shortest "%.*g" that reads back the same, in the "C" locale the game
// never leaves.
namespace FloatChars {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        // strtod takes spaces, a plus sign and hexadecimal forms that from_chars refuses.
        if (first == last || *first == ' ' || *first == '+' ||
            std::string(first, last).find_first_of("xX") != std::string::npos)
            return {first, std::errc::invalid_argument};
        const std::string text(first, last);
        char* end = nullptr;
        const double read = std::strtod(text.c_str(), &end);
        if (end == text.c_str()) return {first, std::errc::invalid_argument};
        value = static_cast<T>(read);
        return {first + (end - text.c_str()), std::errc()};
    } else {
        return std::from_chars(first, last, value);
    }
}

inline std::to_chars_result ToChars(char* first, char* last, double value) {
    for (int precision = 1; precision <= 17; ++precision) {
        char buffer[32];
        const int length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) != value && precision < 17) continue;
        if (length > last - first) return {last, std::errc::value_too_large};
        std::copy(buffer, buffer + length, first);
        return {first + length, std::errc()};
    }
    return {last, std::errc::value_too_large};
}
#else
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}
inline std::to_chars_result ToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
#endif

}  // namespace FloatChars
