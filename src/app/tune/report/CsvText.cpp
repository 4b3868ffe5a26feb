/*
 * Converts single CSV fields to and from text; the parsers compare where the conversion stopped
 * with the field's end, so a number counts only when it fills the field.
 */
#include "app/tune/report/CsvText.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/core/FloatChars.h"

std::string CsvText::Field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        // An inner quote is doubled: 5" becomes "5""".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string CsvText::Number(double value) {
    char buffer[32];
    const auto [end, error] = FloatChars::ToChars(buffer, buffer + sizeof buffer, value);
    // 32 bytes hold the longest shortest form of a double (24 characters).
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::optional<double> CsvText::ParseNumber(std::string_view field) {
    double value = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = FloatChars::FromChars(field.data(), end, value);
    // Stopping early, as at the x of 12x, gives none, and so does an infinity or NaN.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> CsvText::ParseInt(std::string_view field) {
    int value = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    // from_chars skips no spaces and takes no plus sign, so an empty field, +5 and a value outside
    // int's range all give none.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}
