#include "platform/files/OutsideJson.h"

#include <fmt/format.h>

#include <cstddef>
#include <string>

namespace {

using Json = nlohmann::json;
// The library's own document builder, the one its plain parse uses. Its parse with a callback
// builds through another one that, as each array or object closes, searches the one around it
// for a discarded value: a search through every earlier sibling, and so a parse whose time grows
// with the square of the number of objects.
using DocumentBuilder = nlohmann::detail::json_sax_dom_parser<Json>;

// Counts the open arrays and objects and hands every event on to the builder.
class DepthLimitedBuilder {
public:
    DepthLimitedBuilder(Json& root, int maxNesting) : builder(root), maxNesting(maxNesting) {}

    bool null() { return builder.null(); }
    bool boolean(bool value) { return builder.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return builder.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return builder.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return builder.number_float(value, text);
    }
    bool string(Json::string_t& value) { return builder.string(value); }
    bool binary(Json::binary_t& value) { return builder.binary(value); }
    bool key(Json::string_t& value) { return builder.key(value); }

    bool start_object(std::size_t elements) {
        Open();
        return builder.start_object(elements);
    }
    bool end_object() {
        --depth;
        return builder.end_object();
    }
    bool start_array(std::size_t elements) {
        Open();
        return builder.start_array(elements);
    }
    bool end_array() {
        --depth;
        return builder.end_array();
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        return builder.parse_error(position, token, error);
    }

private:
    void Open() {
        if (++depth > maxNesting)
            throw OutsideJson::NestedTooDeep(
                fmt::format("nested deeper than {} levels", maxNesting));
    }

    DocumentBuilder builder;
    int maxNesting;
    int depth = 0;
};

}  // namespace

nlohmann::json OutsideJson::Parse(std::string_view text, int maxNesting) {
    Json root;
    DepthLimitedBuilder builder(root, maxNesting);
    Json::sax_parse(text, &builder);
    return root;
}
