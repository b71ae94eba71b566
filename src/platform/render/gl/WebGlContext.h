#pragma once
// A WebGL2 context on a canvas of the page, made current on construction and destroyed with
// this object. WebGL2 is the OpenGL ES 3.0 subset the renderer keeps to, so the renderer runs on
// it unchanged. No antialiasing and no alpha: the game covers its canvas and fill rate is dear on
// phones. Web build only.

#include <string>

#include <glm/vec2.hpp>

namespace Engine::Render {

class WebGlContext {
public:
    // `canvas` is a CSS selector ("#canvas"). Throws std::runtime_error when the browser gives
    // no WebGL2 context there.
    explicit WebGlContext(std::string canvas);
    ~WebGlContext();
    WebGlContext(const WebGlContext&) = delete;
    WebGlContext& operator=(const WebGlContext&) = delete;

    // The drawing buffer in pixels.
    glm::ivec2 framebufferSize() const;
    // Sets the drawing buffer's size when it differs; the canvas's CSS size is the page's.
    void Resize(glm::ivec2 size);

private:
    std::string _canvas;
    int _handle = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
};

}  // namespace Engine::Render
