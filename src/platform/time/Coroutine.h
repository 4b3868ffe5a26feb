#pragma once

// The standard coroutine names, wherever the library keeps them: libc++ 13 (the web build's)
// still has them only under std::experimental, which clang 14 accepts.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
