#include "platform/net/HttpForm.h"

#include <cstdio>

namespace {

// application/x-www-form-urlencoded, as curl escapes it: letters, digits and -._~ as they are,
// every other byte as %XX.
std::string Escape(const std::string& text) {
    std::string escaped;
    for (const unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            escaped += static_cast<char>(c);
            continue;
        }
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        escaped += hex;
    }
    return escaped;
}

}  // namespace

std::string EncodeForm(const HttpFormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += Escape(name) + '=' + Escape(value);
    }
    return body;
}
