#pragma once
// The library half of C++20 coroutines. libc++ 13 (the web build's) ships it only as the
// Coroutines TS in <experimental/coroutine>, whose handle and awaitables the compiler drives the
// same way; code names them through this header.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

namespace engine::coro {

#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
#endif

}  // namespace engine::coro
