#pragma once
// Draws a world: clears the framebuffer to the sky colour, draws the 3D scene through the main
// camera (SceneCollector, SceneRenderer), then the canvas on top, in canvas pixels of the screen
// size the world's InputState reports (the target size when it has none), stretched over the
// whole target: first the toolkit's world-space canvases (UiPainting.h), then its screen-space
// canvases and the components implementing ICanvasDrawable (CanvasPainter.h) together, by
// sorting order (canvasOrder for the components; a canvas first on a tie).
// Owns the GL objects of both layers and the figures' animation state; needs one current
// OpenGL ES 3.0 context for its whole life, and draws into whatever framebuffer is bound.

#include <cstddef>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/CanvasBatch.h"
#include "platform/render/SceneCollector.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/gl/CanvasRenderer.h"
#include "platform/render/gl/SceneRenderer.h"

namespace Engine {
class World;
}

namespace Engine::Render {

struct RenderStats {
    int drawCalls = 0;
    std::size_t triangles = 0;      // of the 3D scene, as handed to the GL
    std::size_t meshInstances = 0;  // solids and see-through, figure parts counted one by one
    std::size_t sprites = 0;
    std::size_t canvasQuads = 0;
};

class Renderer {
public:
    static constexpr glm::vec4 kSkyColour{0.56f, 0.76f, 0.93f, 1.0f};

    // Throws std::runtime_error when the shaders do not build on this GL.
    Renderer();

    // `target` is the size in pixels of the game's rectangle of the bound framebuffer, and
    // `origin` its bottom-left corner; nothing outside it is touched.
    void Draw(World& world, glm::ivec2 target, glm::ivec2 origin = glm::ivec2(0));
    // Clears a whole framebuffer of `size` pixels to the letterbox bars' black.
    static void ClearBars(glm::ivec2 size);

    const RenderStats& lastFrame() const { return _stats; }

private:
    void PaintCanvas(World& world, CanvasBatch& batch);  // the 2D layer, in order

    SceneCollector _collector;
    SceneDrawList _scene;
    SceneRenderer _sceneRenderer;
    CanvasBatch _canvas{glm::vec2(1.0f)};
    CanvasRenderer _canvasRenderer;
    RenderStats _stats;
};

}  // namespace Engine::Render
