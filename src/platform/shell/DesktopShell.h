#pragma once
// The desktop window shell: runs a world in real time in a portrait GLFW window with an OpenGL ES
// 3.0 context (540 x 960 by default, shrunk to fit the monitor's work area, resizable, high-DPI
// aware). Each frame (Frame(), the one frame function a browser main loop could call as well):
// window events are taken, the mouse's left button and position go to the world's InputState as
// the primary pointer (framebuffer pixels from the game's bottom-left), the screen size follows
// the framebuffer, letterboxed to a portrait rectangle when the window is wider (GameViewport.h),
// World::Frame runs (its RenderSystem draws with this shell's renderer) and the picture is shown. Between frames the
// native loop sleeps until the next one is due, at the world's target frame rate (60 when it
// sets none) with vertical sync as its vSyncCount says.
//
// Closing the window is the application's quit: World::SendApplicationQuit, then Run returns 0.
// A game that ends itself (World::RequestQuit) ends the run after that frame, with its exit code
// and without a further quit callback, as in the headless shell.
// Minimising the window or it losing the focus is the application's pause
// (SendApplicationPause(true)); restoring it, or it getting the focus back, resumes (false).
// With each pause and resume the game-shown listener hears that the game is hidden or shown.
// While minimised no frames run. The shell owns the window, the context and the renderer for
// the length of Run; it never owns the world.
// Does not: read keys, touches or the wheel, go full-screen or open more than one window.

#include <functional>
#include <memory>
#include <optional>

#include <glm/vec2.hpp>

#include "platform/render/gl/GlWindow.h"
#include "platform/shell/ApplicationFocus.h"
#include "platform/shell/Shell.h"

namespace Engine {

class InputState;

namespace Render {
class Renderer;
}

// A cursor position in window coordinates (from the top-left) as framebuffer pixels from the
// bottom-left; the two differ in scale on high-DPI screens.
glm::vec2 WindowToFramebuffer(glm::dvec2 cursor, glm::ivec2 windowSize, glm::ivec2 framebufferSize);

class DesktopShell final : public IShell {
public:
    static constexpr int kDefaultFrameRate = 60;
    // A longer stall (a dragged window, a debugger) advances the game by this much only.
    static constexpr double kMaxFrameSeconds = 0.25;

    explicit DesktopShell(Render::GlWindowOptions options = {});
    ~DesktopShell() override;

    // Opens the window and runs frames until it is closed. Throws std::logic_error when the
    // world has no InputState (Engine::AddEngineSystems adds it) and std::runtime_error when no
    // window with OpenGL ES 3.0 can be opened.
    int Run(World& world) override;
    // Ends Run after the current frame, as closing the window does (the quit included).
    void RequestClose() { _closeRequested = true; }
    // Hears false when the game is hidden (paused by minimising or focus loss) and true when it
    // is shown again; the app hands this on to the platform services that follow it.
    void SetGameShownListener(std::function<void(bool isGameShown)> listener) {
        _gameShownListener = std::move(listener);
    }
    // The window's state as the window system reports it, during Run.
    void WindowStateChanged(bool iconified, bool focused);

    // One frame; false once the window is closing or the game asked to quit.
    bool Frame(World& world);

private:
    static void OnMouseButton(struct GLFWwindow* window, int button, int action, int mods);
    static void OnCursor(struct GLFWwindow* window, double x, double y);
    static void OnIconify(struct GLFWwindow* window, int iconified);
    static void OnFocus(struct GLFWwindow* window, int focused);

    void SendPointer(bool pressed);
    double FramePeriod(const World& world) const;

    Render::GlWindowOptions _options;
    std::unique_ptr<Render::GlWindow> _window;
    std::unique_ptr<Render::Renderer> _renderer;
    World* _world = nullptr;       // the world being run, during Run only
    InputState* _input = nullptr;  // its input system
    ApplicationFocus _focus;
    std::function<void(bool isGameShown)> _gameShownListener;
    bool _iconified = false;
    bool _focused = true;
    bool _leftHeld = false;
    bool _closeRequested = false;
    int _swapInterval = -1;
    double _lastFrameTime = -1.0;
};

}  // namespace Engine
