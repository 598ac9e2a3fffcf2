/*
 * Defines the GL pointers and fills them by expanding the header's list twice, so a function added
 * to the list needs no change here.
 */
#include "platform/sdl/GlApi.h"

#include "engine/core/Log.h"

namespace platform::sdl::gl {

#define AIRLIFT_GL_DEFINE(type, name) type name = nullptr;
AIRLIFT_GL_FUNCTIONS(AIRLIFT_GL_DEFINE)
#undef AIRLIFT_GL_DEFINE

bool Load(void* (*getProcAddress)(const char*)) {
    bool ok = true;
// A missing function does not stop the loading, so one run logs all the absent names.
#define AIRLIFT_GL_LOAD(type, name)                                                  \
    name = reinterpret_cast<type>(getProcAddress("gl" #name));                       \
    if (!name) {                                                                     \
        engine::Log().error("GL function gl{} is missing from this context", #name); \
        ok = false;                                                                  \
    }
    AIRLIFT_GL_FUNCTIONS(AIRLIFT_GL_LOAD)
#undef AIRLIFT_GL_LOAD
    return ok;
}

}  // namespace platform::sdl::gl
