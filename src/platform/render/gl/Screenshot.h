#pragma once
// Pictures of a world as it is now, rendered offscreen: for `--screenshot FILE`, tests and
// benchmarks. Rendering does not step the world, though it does consume the animation triggers
// it shows (as any frame's rendering does).
//
// Without a display (DISPLAY unset) a private Xvfb is started first (VirtualDisplay.h), so this
// works headless with or without `xvfb-run`.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/gl/RenderTarget.h"

namespace Engine {
class World;
}

namespace Engine::Render {

class GlfwLibrary;
class GlWindow;
class Renderer;

// A hidden window's GL context and a renderer, kept for repeated offscreen pictures.
class OffscreenRenderer {
public:
    // Throws std::runtime_error when there is no display or no OpenGL ES 3.0.
    OffscreenRenderer();
    ~OffscreenRenderer();

    // `size` in pixels; zero (the default) means the world's screen size (its InputState).
    Image Render(World& world, glm::ivec2 size = glm::ivec2(0));
    // The renderer, for its statistics or to draw into a target bound by the caller after
    // MakeCurrent (Render puts back whatever context was current before it; this does not).
    Renderer& renderer() { return *_renderer; }
    void MakeCurrent();

private:
    std::unique_ptr<GlfwLibrary> _library;
    std::unique_ptr<GlWindow> _window;
    std::unique_ptr<Renderer> _renderer;
};

// Writes `image` as a PNG file; throws std::runtime_error when it cannot.
void WritePng(const Image& image, const std::string& path);

// Renders `world` offscreen into a PNG at `path`: `width` x `height` pixels, or the world's
// screen size when either is 0. Throws std::runtime_error naming the cause when there is no
// display or GL, or the file cannot be written.
void RenderToPng(World& world, const std::string& path, int width = 0, int height = 0);

}  // namespace Engine::Render
