#pragma once
// Draws a CanvasBatch over whatever is in the framebuffer, in one call: shapes and sprites are
// evaluated as distance fields in the shader (crisp at any size), glyphs read the baked atlas.
// Owns its GL objects (the atlas texture among them); needs the same current context for its
// whole life.

#include <glm/vec2.hpp>

#include "platform/render/CanvasBatch.h"
#include "platform/render/gl/GlProgram.h"

namespace Engine::Render {

class CanvasRenderer {
public:
    CanvasRenderer();
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Returns the draw calls made (0 or 1).
    int Draw(const CanvasBatch& batch);

private:
    void EnsureIndices(std::size_t quads);

    GlProgram _program;
    GLuint _atlas = 0;
    GLuint _vertexArray = 0;
    GLuint _vertices = 0;
    GLuint _indices = 0;
    std::size_t _indexedQuads = 0;
};

}  // namespace Engine::Render
