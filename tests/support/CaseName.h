#pragma once

#include <climits>
#include <string>

// A number as part of a parametrized test's name, which may hold only letters, digits and '_'.
inline std::string NumberName(long long number) {
    if (number == INT_MAX) return "IntMax";
    if (number == INT_MIN) return "IntMin";
    return number < 0 ? "Minus" + std::to_string(-number) : std::to_string(number);
}
