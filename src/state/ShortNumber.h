#pragma once

#include <string>

// 1500 → "1.5K", 2000000 → "2M": one decimal, ".0" dropped, always a "." separator so that every
// machine shows the same. Below 1000, negative numbers included, the number is shown whole.
std::string ShortNumber(int number);
