#include "platform/net/HttpForm.h"

#include <climits>
#include <new>
#include <stdexcept>

#include "platform/net/CurlLibrary.h"

namespace {

std::string Escape(const std::string& text) {
    if (text.size() > INT_MAX) throw std::length_error("form field too long to encode");
    // The handle argument of curl_easy_escape is ignored by the libcurl we build against.
    char* escaped = Curl().easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    // It only fails for want of memory; a body with a field left out must never be sent.
    if (!escaped) throw std::bad_alloc();
    std::string result(escaped);
    Curl().free(escaped);
    return result;
}

}  // namespace

std::string EncodeForm(const HttpFormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += Escape(name);
        body += '=';
        body += Escape(value);
    }
    return body;
}
