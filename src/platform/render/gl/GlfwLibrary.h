#pragma once
// Keeps the GLFW library initialised while any holder lives (the window shell, an offscreen
// screenshot, a test), and terminates it when the last one goes. GLFW's errors go to the log.
// Main thread only, as GLFW requires.

namespace Engine::Render {

class GlfwLibrary {
public:
    // Throws std::runtime_error when GLFW cannot start (no display, for one).
    GlfwLibrary();
    ~GlfwLibrary();
    GlfwLibrary(const GlfwLibrary&) = delete;
    GlfwLibrary& operator=(const GlfwLibrary&) = delete;
};

}  // namespace Engine::Render
