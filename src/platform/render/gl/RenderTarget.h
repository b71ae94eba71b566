#pragma once
// An offscreen framebuffer: RGBA8 colour with 24-bit depth and 8-bit stencil, the same buffers
// a window has, so the renderer draws into it unchanged. Owned GL objects; needs the same
// current context for its whole life.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/gl/Gl.h"

namespace Engine::Render {

// Pixels read back from a framebuffer: RGBA, rows top first, alpha always 255.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // The pixel at x from the left and y from the bottom (the screen's space).
    const uint8_t* At(int x, int yFromBottom) const {
        return rgba.data() + (static_cast<std::size_t>(height - 1 - yFromBottom) * width + x) * 4;
    }
};

class RenderTarget {
public:
    // Throws std::runtime_error when the framebuffer is incomplete or the size is not positive.
    explicit RenderTarget(glm::ivec2 size);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    glm::ivec2 size() const { return _size; }
    // Makes this the framebuffer drawn into.
    void Bind() const;
    // Waits for the drawing and reads the colour buffer back.
    Image Read() const;

private:
    glm::ivec2 _size;
    GLuint _framebuffer = 0;
    GLuint _buffers[2] = {0, 0};  // colour, depth-stencil
};

}  // namespace Engine::Render
