#include "platform/files/OutsideText.h"

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The text cut short and made printable, without quotes.
std::string Shortened(std::string_view text) {
    std::string_view kept = text;
    if (kept.size() > OutsideText::maxQuoted) {
        std::size_t cut = OutsideText::maxQuoted;
        // Never cut a character of several bytes in half.
        while (cut > 0 && IsContinuationByte(text[cut])) --cut;
        kept = text.substr(0, cut);
    }
    const std::string shown = OutsideText::Printable(kept);
    return kept.size() < text.size() ? shown + "…" : shown;
}

}  // namespace

std::string OutsideText::Printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    return shown;
}

std::string OutsideText::Quoted(std::string_view text) {
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about "\"" + string when
    // optimising.
    std::string quoted(1, '"');
    quoted += Shortened(text);
    quoted += '"';
    return quoted;
}

std::string OutsideText::Describe(const nlohmann::json& value) {
    if (value.is_string()) return "the string " + Quoted(value.get_ref<const std::string&>());
    if (value.is_number()) return "the number " + Shortened(value.dump());
    if (value.is_boolean() || value.is_null()) return value.dump();
    return value.is_array() ? "an array" : "an object";
}
