#include "platform/render/gl/GlProgram.h"

#include <stdexcept>
#include <string>

namespace Engine::Render {

namespace {

GLuint Submit(GLenum stage, std::string_view source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    return shader;
}

// The shader's compile error, or empty when it compiled.
std::string CompileError(GLuint shader, const char* stage) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        return {};
    }
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    return std::string(stage) + " shader does not compile: " + log;
}

}  // namespace

GlProgram::GlProgram(std::string_view vertexSource, std::string_view fragmentSource)
    : _program(glCreateProgram()),
      _vertex(Submit(GL_VERTEX_SHADER, vertexSource)),
      _fragment(Submit(GL_FRAGMENT_SHADER, fragmentSource)) {
    glAttachShader(_program, _vertex);
    glAttachShader(_program, _fragment);
    glLinkProgram(_program);
}

GlProgram::~GlProgram() {
    glDeleteProgram(_program);
    glDeleteShader(_vertex);
    glDeleteShader(_fragment);
}

void GlProgram::Check() const {
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string error = CompileError(_vertex, "vertex");
        if (error.empty()) {
            error = CompileError(_fragment, "fragment");
        }
        if (error.empty()) {
            char log[2048] = {};
            glGetProgramInfoLog(_program, sizeof log, nullptr, log);
            error = std::string("shader program does not link: ") + log;
        }
        throw std::runtime_error(error);
    }
    // The linked program keeps what it needs; deleting attached shaders frees them with it.
    glDeleteShader(_vertex);
    glDeleteShader(_fragment);
    _vertex = 0;
    _fragment = 0;
    _linked = true;
}

}  // namespace Engine::Render
