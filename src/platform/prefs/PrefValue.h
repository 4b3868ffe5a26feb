#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The order matches PrefValue's alternatives so a value's index is its type.
enum class PrefType { Int, Float, String, Ints, Bools };

using PrefValue = std::variant<int, float, std::string, std::vector<int>, std::vector<bool>>;

struct PrefEntry {
    std::string key;
    PrefType type;
    PrefValue value;

    bool operator==(const PrefEntry&) const = default;
};

using PrefValues = std::map<std::string, PrefValue, std::less<>>;
using PrefKeySet = std::set<std::string, std::less<>>;

// The name a value of the type is saved and shown under ("int", "float", "string", "ints",
// "bools"): the file's type column holds it, so it never changes.
std::string_view PrefTypeName(PrefType type);
