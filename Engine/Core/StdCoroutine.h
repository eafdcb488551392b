#pragma once
// The coroutine library: `<coroutine>` where the standard library has it; emscripten's libc++ (clang 14)
// has it only as `<experimental/coroutine>`, whose names are brought into std here.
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
