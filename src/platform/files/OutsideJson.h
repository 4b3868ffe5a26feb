#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

// JSON text from outside the game (a remote file, a replay line, a driver argument), parsed in
// time linear in its length and refused when it nests deeper than the caller allows. Copying,
// comparing, dumping and freeing a JSON value each recurse once per level, so the bound keeps
// every later use of the value shallow.
class OutsideJson {
public:
    struct NestedTooDeep : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Throws nlohmann::json::parse_error for text that is not JSON, nlohmann::json::out_of_range
    // for a number beyond a double (1e400), and NestedTooDeep for arrays and objects more than
    // maxNesting levels deep.
    static nlohmann::json Parse(std::string_view text, int maxNesting);
};
