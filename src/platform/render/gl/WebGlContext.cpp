#include "platform/render/gl/WebGlContext.h"

#include <emscripten/html5.h>

#include <stdexcept>

namespace Engine::Render {

WebGlContext::WebGlContext(std::string canvas) : _canvas(std::move(canvas)) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;  // software WebGL still plays
    // WebGL2's core is all the renderer uses: enabling every extension the browser offers costs
    // start-up time for nothing.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(_canvas.c_str(), &attributes);
    if (handle <= 0) {
        throw std::runtime_error("this browser gives no WebGL2 context");
    }
    _handle = static_cast<int>(handle);
    emscripten_webgl_make_context_current(handle);
    // Where the browser has it, shaders compile on its own threads while the page goes on.
    emscripten_webgl_enable_extension(handle, "KHR_parallel_shader_compile");
}

WebGlContext::~WebGlContext() {
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(_handle));
}

glm::ivec2 WebGlContext::framebufferSize() const {
    glm::ivec2 size{0};
    emscripten_get_canvas_element_size(_canvas.c_str(), &size.x, &size.y);
    return size;
}

void WebGlContext::Resize(glm::ivec2 size) {
    if (size != framebufferSize()) {
        emscripten_set_canvas_element_size(_canvas.c_str(), size.x, size.y);
    }
}

}  // namespace Engine::Render
