#include "platform/render/gl/RenderTarget.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine::Render {

RenderTarget::RenderTarget(glm::ivec2 size) : _size(size) {
    if (size.x <= 0 || size.y <= 0) {
        throw std::runtime_error("render target size must be positive, got " + std::to_string(size.x) + "x" +
                                 std::to_string(size.y));
    }
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glGenRenderbuffers(2, _buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, _buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _buffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, _buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _buffers[1]);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteRenderbuffers(2, _buffers);
        glDeleteFramebuffers(1, &_framebuffer);
        throw std::runtime_error("offscreen framebuffer is incomplete (status " + std::to_string(status) + ")");
    }
}

RenderTarget::~RenderTarget() {
    glDeleteRenderbuffers(2, _buffers);
    glDeleteFramebuffers(1, &_framebuffer);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

Image RenderTarget::Read() const {
    Image image{_size.x, _size.y, std::vector<uint8_t>(static_cast<std::size_t>(_size.x) * _size.y * 4)};
    std::vector<uint8_t> bottomUp(image.rgba.size());
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(_size.x) * 4;
    for (int y = 0; y < _size.y; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>((_size.y - 1 - y) * row));
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

}  // namespace Engine::Render
