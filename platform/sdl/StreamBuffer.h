#pragma once
// Vertex data written afresh every frame. The buffer's storage is given up before each write, so the
// driver hands out new memory instead of waiting for (or cutting short) the frame that still reads
// the old contents.
#include <cstddef>

#include "platform/sdl/GlApi.h"

namespace platform::sdl {

/// Binds `buffer` to GL_ARRAY_BUFFER and fills it with `bytes` of `data`; `capacity` is the buffer's
/// size, grown to twice what is asked when it is short.
inline void StreamToBuffer(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) capacity = bytes * 2;
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace platform::sdl
