#pragma once
// One place that picks the coroutine header: g++ 12 has <coroutine>, emscripten's libc++ 13 only
// <experimental/coroutine>. Awaiters in the engine return void or bool from await_suspend (no
// symmetric transfer), which both support.
#if __has_include(<coroutine>) && !defined(AIRLIFT_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
