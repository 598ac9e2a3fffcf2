#pragma once
// Shader programs from GLSL ES 3.00 bodies; the version line is chosen for the context, which is all
// that differs between GLES 3.0 and GL 3.3 core.
#include "platform/sdl/GlApi.h"

namespace platform::sdl {

/// Compiles and links; 0 (with the compiler's log) on failure. Vertex inputs use layout locations;
/// defines ("#define X\n" lines) go in front of both bodies.
GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody, bool gles,
                    const char* defines = "");

/// An owned program handle.
class Program {
  public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();
    bool Build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles,
               const char* defines = "");
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return gl::GetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

}  // namespace platform::sdl
