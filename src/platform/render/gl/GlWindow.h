#pragma once
// A GLFW window with an OpenGL ES 3.0 context, current on the calling thread from construction.
// Visible for the desktop shell; hidden for offscreen work (screenshots, tests, benchmarks),
// where drawing goes to a RenderTarget rather than to the window. Owns the window and keeps
// GLFW initialised while it lives.

#include <string>

#include <glm/vec2.hpp>

#include "platform/render/gl/GlfwLibrary.h"

struct GLFWwindow;

namespace Engine::Render {

struct GlWindowOptions {
    int width = 540;  // screen coordinates; the framebuffer may be larger on high-DPI screens
    int height = 960;
    std::string title = "squad";
    bool visible = true;
    bool resizable = true;
    // A visible window shrinks, keeping its shape, to fit the primary monitor's work area (the
    // screen less its panels), so no part of the game hangs off the screen.
    bool fitToWorkArea = true;
};

class GlWindow {
public:
    // Throws std::runtime_error when no window or ES 3.0 context can be made.
    explicit GlWindow(const GlWindowOptions& options = {});
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    GLFWwindow* handle() const { return _window; }
    void MakeCurrent();
    glm::ivec2 framebufferSize() const;
    glm::ivec2 windowSize() const;
    bool ShouldClose() const;
    // 0 turns vertical sync off; n waits for n refreshes per swap.
    void SetSwapInterval(int interval);
    void SwapBuffers();

private:
    GlfwLibrary _library;
    GLFWwindow* _window = nullptr;
};

}  // namespace Engine::Render
