#pragma once

#include <string>
#include <string_view>

// Text placed in HTML or SVG, as content or in a quoted attribute.
class HtmlText {
public:
    // &, <, >, " and ' as character references, so outside text (a file name, a remote value)
    // can never open a tag or leave an attribute.
    static std::string Escaped(std::string_view text);
};
