#pragma once
// A GLSL ES 3.00 program, owned. Its shaders are compiled and linked when it is made and the
// outcome is looked at when it is first used (Use, Uniform, id): programs made one after another
// then compile side by side where the driver can (a browser's GPU process,
// KHR_parallel_shader_compile) instead of each waiting for the one before. A compile or link
// error throws std::runtime_error with the driver's log at that first use, and again at every
// later one. Needs a current context for its whole life.

#include <string_view>

#include "platform/render/gl/Gl.h"

namespace Engine::Render {

class GlProgram {
public:
    GlProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const {
        Verify();
        return _program;
    }
    void Use() const {
        Verify();
        glUseProgram(_program);
    }
    // -1 when the program has no such (active) uniform.
    GLint Uniform(const char* name) const {
        Verify();
        return glGetUniformLocation(_program, name);
    }

private:
    void Verify() const {
        if (!_linked) {
            Check();
        }
    }
    void Check() const;

    GLuint _program = 0;
    // Kept until the link is known to have worked: a failure's log is theirs.
    mutable GLuint _vertex = 0;
    mutable GLuint _fragment = 0;
    mutable bool _linked = false;
};

}  // namespace Engine::Render
