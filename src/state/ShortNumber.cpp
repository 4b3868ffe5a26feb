#include "state/ShortNumber.h"

// Rounds the one decimal with halves away from zero (1250 → "1.3K") on exact integers: a binary
// float would round some halves down.
std::string ShortNumber(int number) {
    long long divisor = 0;
    const char* suffix = "";
    if (number >= 1'000'000'000) {
        divisor = 1'000'000'000;
        suffix = "B";
    } else if (number >= 1'000'000) {
        divisor = 1'000'000;
        suffix = "M";
    } else if (number >= 1000) {
        divisor = 1000;
        suffix = "K";
    } else {
        return std::to_string(number);
    }
    const long long tenths = (number + divisor / 20) / (divisor / 10);
    const std::string whole = std::to_string(tenths / 10);
    if (tenths % 10 == 0) return whole + suffix;
    return whole + "." + std::to_string(tenths % 10) + suffix;
}
