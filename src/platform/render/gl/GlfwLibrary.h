#pragma once
// Keeps the GLFW library initialised while any holder lives (the window shell, an offscreen
// screenshot, a test). Once started it stays started when the last holder goes, and is
// terminated at exit (by the last holder, or by an exit handler when none is left): the GL
// driver is pinned for the leak checker at termination (GlDriverLeaks.h), and a driver pinned
// across a terminate cannot start again, so a second window of one process would find no
// framebuffer configurations. GLFW's errors go to the log. Main thread only, as GLFW requires.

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
