#include "platform/render/gl/GlWindow.h"

#include <stdexcept>

#include <GLFW/glfw3.h>

namespace Engine::Render {

GlWindow::GlWindow(const GlWindowOptions& options) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    _window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (_window == nullptr) {
        throw std::runtime_error("cannot open a window with an OpenGL ES 3.0 context");
    }
    glfwMakeContextCurrent(_window);
}

GlWindow::~GlWindow() {
    glfwDestroyWindow(_window);
}

void GlWindow::MakeCurrent() {
    glfwMakeContextCurrent(_window);
}

glm::ivec2 GlWindow::framebufferSize() const {
    glm::ivec2 size{0};
    glfwGetFramebufferSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 GlWindow::windowSize() const {
    glm::ivec2 size{0};
    glfwGetWindowSize(_window, &size.x, &size.y);
    return size;
}

bool GlWindow::ShouldClose() const {
    return glfwWindowShouldClose(_window) == GLFW_TRUE;
}

void GlWindow::SetSwapInterval(int interval) {
    glfwSwapInterval(interval);
}

void GlWindow::SwapBuffers() {
    glfwSwapBuffers(_window);
}

}  // namespace Engine::Render
