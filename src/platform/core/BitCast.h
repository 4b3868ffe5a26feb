#pragma once

#include <bit>

// std::bit_cast where the standard library lacks it (libc++ 13, the web build's): the compiler's
// builtin that the library's own one wraps.
#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
