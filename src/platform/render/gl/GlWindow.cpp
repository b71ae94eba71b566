#include "platform/render/gl/GlWindow.h"

#include <stdexcept>

#include <GLFW/glfw3.h>

#include "platform/render/GameViewport.h"

namespace Engine::Render {

namespace {

// Room for the window's title bar and frame, which the work area does not leave out.
constexpr glm::ivec2 kFrameMargin{16, 64};

// The window size to ask for: with GLFW_SCALE_TO_MONITOR the request is scaled by the monitor's
// content scale, so the work area is measured in those scaled units.
glm::ivec2 WindowSize(const GlWindowOptions& options) {
    const glm::ivec2 preferred(options.width, options.height);
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!options.visible || !options.fitToWorkArea || monitor == nullptr) {
        return preferred;
    }
    glm::ivec2 origin{0};
    glm::ivec2 area{0};
    glfwGetMonitorWorkarea(monitor, &origin.x, &origin.y, &area.x, &area.y);
    glm::vec2 scale{1.0f};
    glfwGetMonitorContentScale(monitor, &scale.x, &scale.y);
    const glm::ivec2 scaledArea(glm::vec2(area) / glm::max(scale, glm::vec2(0.1f)));
    return FitWindowToWorkArea(preferred, scaledArea, kFrameMargin);
}

}  // namespace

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
    const glm::ivec2 size = WindowSize(options);
    _window = glfwCreateWindow(size.x, size.y, options.title.c_str(), nullptr, nullptr);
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
