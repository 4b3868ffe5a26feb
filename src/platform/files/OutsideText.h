#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// Outside text (a flag's value, a key of a file) quoted back in a one-line error: short enough to
// read, on one line, and never a wall of digits a hostile caller chose.
class OutsideText {
public:
    // Longer text is cut to this many bytes followed by "…".
    static constexpr std::size_t maxQuoted = 20;

    // In double quotes, cut short, control characters shown as '?'.
    static std::string Quoted(std::string_view text);
    // Whole, with control characters shown as '?': for a path the caller needs to see in full.
    static std::string Printable(std::string_view text);
    // A JSON value by its type, with a short prefix of a string or number; arrays and objects by
    // their type alone, however deep they are.
    static std::string Describe(const nlohmann::json& value);
};
