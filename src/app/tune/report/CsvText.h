#pragma once

#include <optional>
#include <string>
#include <string_view>

// The pieces of a CSV file that other programs must read the same way on every machine: fields
// quoted only when they must be, and numbers in the C locale's form, short and exact.
class CsvText {
public:
    // As it is, or in double quotes (inner quotes doubled) when it holds a comma, a quote or a
    // line break.
    static std::string Field(std::string_view text);

    // The shortest decimal that reads back as the same double, with a '.' whatever the locale:
    // 1250, 0.1, 2.5e+20. Integral values have no fraction.
    static std::string Number(double value);

    // The whole field as a finite number in the form Number writes (exponents included), or none.
    static std::optional<double> ParseNumber(std::string_view field);
    // The whole field as an int in decimal, or none.
    static std::optional<int> ParseInt(std::string_view field);
};
