#pragma once
// For tests that start another process (the game binary, or a child to kill). The web build's
// tests run as one wasm program under node, which has no processes to start: they skip there.
#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define SKIP_WITHOUT_SUBPROCESSES() GTEST_SKIP() << "wasm under node starts no processes"
#else
#define SKIP_WITHOUT_SUBPROCESSES() static_cast<void>(0)
#endif
