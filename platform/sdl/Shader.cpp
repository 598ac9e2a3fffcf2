/*
 * Puts a version header and the caller's defines in front of two GLSL bodies and links them into
 * one program. Outside Emscripten a key over all those pieces is looked up in ProgramCache first,
 * a hit skips compiling and linking, and a freshly linked program is stored under the same key.
 * Each failure is logged with the shader's name and comes back as 0, which Program::Build turns
 * into false.
 */
#include "platform/sdl/Shader.h"

#include "engine/core/Log.h"
#include "platform/sdl/ProgramCache.h"

namespace platform::sdl {

namespace {

// GLSL wants #version ahead of everything else, so this is the first part handed to the compiler.
// ES fragment shaders have no default float precision, hence the extra lines there.
const char* Header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

GLuint Compile(const char* name, GLenum stage, const char* body, bool gles, const char* defines) {
    const char* parts[] = {Header(gles), defines, body};
    GLuint s = gl::CreateShader(stage);
    gl::ShaderSource(s, 3, parts, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
        engine::Log().error("shader '{}' ({}) does not compile: {}", name,
                            stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody, bool gles,
                    const char* defines) {
#ifndef __EMSCRIPTEN__
    const uint64_t key = ProgramCache::KeyOf({Header(gles), defines, vertexBody, fragmentBody});
    if (const GLuint cached = ProgramCache::Load(key)) return cached;
#endif
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody, gles, defines);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody, gles, defines);
    // Both stages are compiled before this test, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) gl::DeleteShader(vs);
        if (fs) gl::DeleteShader(fs);
        return 0;
    }
    GLuint p = gl::CreateProgram();
    gl::AttachShader(p, vs);
    gl::AttachShader(p, fs);
#ifndef __EMSCRIPTEN__
    ProgramCache::PrepareForStore(p);
#endif
    gl::LinkProgram(p);
    // A shader still attached is only marked for deletion and goes with the program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(p, sizeof log, nullptr, log);
        engine::Log().error("shader '{}' does not link: {}", name, log);
        gl::DeleteProgram(p);
        return 0;
    }
#ifndef __EMSCRIPTEN__
    ProgramCache::Store(key, p);
#endif
    return p;
}

Program::~Program() {
    if (id_) gl::DeleteProgram(id_);
}

bool Program::Build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles,
                    const char* defines) {
    id_ = BuildProgram(name, vertexBody, fragmentBody, gles, defines);
    return id_ != 0;
}

}  // namespace platform::sdl
