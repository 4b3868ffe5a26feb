#pragma once

#include <string>
#include <utility>
#include <vector>

// The fields of a form post, sent in this order; a name may repeat.
using HttpFormFields = std::vector<std::pair<std::string, std::string>>;

// The fields as an application/x-www-form-urlencoded body: "name=value&name=value", with every
// byte outside the unreserved set percent-encoded, so that a value holding '&' or '=' arrives
// whole.
std::string EncodeForm(const HttpFormFields& fields);
