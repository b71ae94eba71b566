#pragma once
// The one include of OpenGL ES 3.0, the subset WebGL2 also runs: shaders are `#version 300 es`
// and nothing desktop-only is called, so the web build can reuse the renderer unchanged. Only
// the renderer and the window shells include this; game code never does.
// Beside it, the one way the renderers describe a vertex's float attributes.

#include <GLES3/gl3.h>

#include <cstddef>

namespace Engine::Render {

// Attribute `location`: `components` floats at `offset` within each vertex of the bound array
// buffer, vertices `stride` bytes apart.
inline void FloatAttribute(GLuint location, GLint components, std::size_t offset, GLsizei stride) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// The same, read once per instance of an instanced draw instead of once per vertex.
inline void InstanceAttribute(GLuint location, GLint components, std::size_t offset, GLsizei stride) {
    FloatAttribute(location, components, offset, stride);
    glVertexAttribDivisor(location, 1);
}

}  // namespace Engine::Render
