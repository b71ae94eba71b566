#include "platform/shell/DesktopShell.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <GLFW/glfw3.h>

#include "platform/render/GameViewport.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/RenderSystem.h"
#include "platform/render/gl/Renderer.h"
#include "platform/scene/InputState.h"
#include "platform/scene/World.h"

namespace Engine {

namespace {

DesktopShell& ShellOf(GLFWwindow* window) {
    return *static_cast<DesktopShell*>(glfwGetWindowUserPointer(window));
}

}  // namespace

glm::vec2 WindowToFramebuffer(glm::dvec2 cursor, glm::ivec2 windowSize, glm::ivec2 framebufferSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0) {
        return glm::vec2(0.0f);
    }
    const glm::dvec2 scale = glm::dvec2(framebufferSize) / glm::dvec2(windowSize);
    return {static_cast<float>(cursor.x * scale.x), static_cast<float>((windowSize.y - cursor.y) * scale.y)};
}

DesktopShell::DesktopShell(Render::GlWindowOptions options) : _options(std::move(options)) {}

DesktopShell::~DesktopShell() = default;

void DesktopShell::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) {
        return;
    }
    DesktopShell& shell = ShellOf(window);
    shell._leftHeld = action == GLFW_PRESS;
    shell.SendPointer(shell._leftHeld);
}

void DesktopShell::OnCursor(GLFWwindow* window, double, double) {
    DesktopShell& shell = ShellOf(window);
    shell.SendPointer(shell._leftHeld);
}

void DesktopShell::OnIconify(GLFWwindow* window, int iconified) {
    DesktopShell& shell = ShellOf(window);
    shell.WindowStateChanged(iconified == GLFW_TRUE, shell._focused);
}

void DesktopShell::OnFocus(GLFWwindow* window, int focused) {
    DesktopShell& shell = ShellOf(window);
    shell.WindowStateChanged(shell._iconified, focused == GLFW_TRUE);
}

void DesktopShell::SendPointer(bool pressed) {
    glm::dvec2 cursor{0.0};
    glfwGetCursorPos(_window->handle(), &cursor.x, &cursor.y);
    const glm::ivec2 framebuffer = _window->framebufferSize();
    const glm::vec2 position =
        ToViewport(WindowToFramebuffer(cursor, _window->windowSize(), framebuffer), LetterboxViewport(framebuffer));
    _input->SetPointer(pressed, position.x, position.y);
}

void DesktopShell::WindowStateChanged(bool iconified, bool focused) {
    _iconified = iconified;
    _focused = focused;
    if (_world == nullptr) {
        return;
    }
    if (const std::optional<bool> paused = _focus.Update(_iconified, _focused)) {
        _world->SendApplicationPause(*paused);
        if (_gameShownListener) {
            _gameShownListener(!*paused);
        }
    }
}

double DesktopShell::FramePeriod(const World& world) const {
    const GameTime& time = world.time();
    if (time.vSyncCount() > 0) {
        const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
        const int refresh = mode != nullptr && mode->refreshRate > 0 ? mode->refreshRate : kDefaultFrameRate;
        return time.vSyncCount() / static_cast<double>(refresh);
    }
    return 1.0 / (time.targetFrameRate() > 0 ? time.targetFrameRate() : kDefaultFrameRate);
}

bool DesktopShell::Frame(World& world) {
    glfwPollEvents();
    if (_closeRequested || _window->ShouldClose()) {
        return false;
    }
    const glm::ivec2 size = _window->framebufferSize();
    const double now = glfwGetTime();
    if (_iconified || size.x <= 0 || size.y <= 0) {
        _lastFrameTime = now;  // the game stands still while it is hidden
        return true;
    }
    const ViewportRect viewport = LetterboxViewport(size);
    _input->SetScreenSize(viewport.size.x, viewport.size.y);
    Render::RenderSystem::Of(world).SetViewport(size, viewport);
    const int interval = world.time().vSyncCount();
    if (interval != _swapInterval) {
        _window->SetSwapInterval(interval);
        _swapInterval = interval;
    }
    const double elapsed = _lastFrameTime < 0.0 ? FramePeriod(world) : now - _lastFrameTime;
    _lastFrameTime = now;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    world.Frame(std::clamp(elapsed, 0.0, kMaxFrameSeconds));
    _window->SwapBuffers();
    return !world.quitRequested();
}

int DesktopShell::Run(World& world) {
    _input = world.System<InputState>();
    if (_input == nullptr) {
        throw std::logic_error("DesktopShell: the world has no InputState (Engine::AddEngineSystems adds it)");
    }
    _world = &world;
    _window = std::make_unique<Render::GlWindow>(_options);
    _renderer = std::make_unique<Render::Renderer>();
    Render::RenderSystem& rendering = Render::RenderSystem::Of(world);
    rendering.Attach(_renderer.get());
    // Whichever way Run ends, the world must not keep drawing with this shell's renderer.
    struct Detach {
        DesktopShell& shell;
        Render::RenderSystem& rendering;
        ~Detach() {
            rendering.Attach(nullptr);
            shell._renderer.reset();
            shell._window.reset();
            shell._world = nullptr;
            shell._input = nullptr;
        }
    } detach{*this, rendering};

    GLFWwindow* handle = _window->handle();
    glfwSetWindowUserPointer(handle, this);
    glfwSetMouseButtonCallback(handle, OnMouseButton);
    glfwSetCursorPosCallback(handle, OnCursor);
    glfwSetWindowIconifyCallback(handle, OnIconify);
    glfwSetWindowFocusCallback(handle, OnFocus);

    using Clock = std::chrono::steady_clock;
    Clock::time_point due = Clock::now();
    while (Frame(world)) {
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FramePeriod(world)));
        due += period;
        const Clock::time_point now = Clock::now();
        if (due < now - period) {
            due = now;  // too far behind to catch up: start counting afresh
        }
        std::this_thread::sleep_until(due);
    }

    if (!world.quitRequested()) {
        world.SendApplicationQuit();  // the window was closed
    }
    return world.exitCode();
}

}  // namespace Engine
