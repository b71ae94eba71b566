#pragma once
// A linked GLSL ES 3.00 program, owned; compile and link errors throw std::runtime_error with
// the driver's log. Needs a current context for its whole life.

#include <string_view>

#include "platform/render/gl/Gl.h"

namespace Engine::Render {

class GlProgram {
public:
    GlProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return _program; }
    void Use() const { glUseProgram(_program); }
    // -1 when the program has no such (active) uniform.
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};

}  // namespace Engine::Render
