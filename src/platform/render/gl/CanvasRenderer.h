#pragma once
// Draws a CanvasBatch over whatever is in the framebuffer, in call order: shapes and sprites are
// evaluated as distance fields in the shader (crisp at any size), glyphs read the baked atlas.
// Plain rectangles, glyphs and rounded rectangles each have a program of their own that does
// only their work, the other kinds share one; each run of quads of one program is one call.
// Owns its GL objects (the atlas texture among them); needs the same current context for its
// whole life.

#include <array>
#include <cstddef>
#include <memory>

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

    // Returns the draw calls made (one per run of quads of one program).
    int Draw(const CanvasBatch& batch);

private:
    void EnsureIndices(std::size_t quads);

    static constexpr std::size_t kShaderGroupCount = 4;
    std::array<std::unique_ptr<GlProgram>, kShaderGroupCount> _programs;  // by ShaderGroup
    GLuint _atlas = 0;
    GLuint _vertexArray = 0;
    GLuint _vertices = 0;
    GLuint _indices = 0;
    std::size_t _indexedQuads = 0;
};

}  // namespace Engine::Render
