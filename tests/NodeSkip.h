#pragma once
// The test suite also runs as wasm under node (scripts/web.sh unit). A few tests need what a program
// there does not get: a second process, a second thread, gtest's capture of stderr. They skip there,
// each saying why; everywhere else the macro does nothing.
#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define AIRLIFT_SKIP_UNDER_NODE(reason) GTEST_SKIP() << "not under node: " << (reason)
#else
#define AIRLIFT_SKIP_UNDER_NODE(reason) static_cast<void>(0)
#endif
