#include "platform/render/gl/Renderer.h"

#include <algorithm>

#include "platform/render/UiPainting.h"
#include "platform/render/gl/Gl.h"
#include "platform/scene/Component.h"
#include "platform/scene/InputState.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"

namespace Engine::Render {

Renderer::Renderer() = default;

void Renderer::PaintCanvas(World& world, CanvasBatch& batch) {
    // World-space canvases belong to the scene: under every screen layer.
    const std::vector<UI::Canvas*> canvases = UI::Canvas::InDrawOrder(world);
    for (UI::Canvas* canvas : canvases) {
        if (canvas->renderMode() == UI::RenderMode::WorldSpace) {
            PaintUiCanvas(*canvas, _scene.view, batch);
        }
    }
    struct Layer {
        int order;
        UI::Canvas* canvas;
        ICanvasDrawable* drawable;
    };
    std::vector<Layer> layers;
    for (UI::Canvas* canvas : canvases) {
        if (canvas->renderMode() == UI::RenderMode::ScreenSpaceOverlay) {
            layers.push_back({canvas->sortingOrder(), canvas, nullptr});
        }
    }
    for (ICanvasDrawable* drawable : world.FindObjectsOfType<ICanvasDrawable>()) {
        const auto* component = dynamic_cast<const Component*>(drawable);
        if (component == nullptr || component->isActiveAndEnabled()) {
            layers.push_back({drawable->canvasOrder(), nullptr, drawable});
        }
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    for (const Layer& layer : layers) {
        if (layer.canvas != nullptr) {
            PaintUiCanvas(*layer.canvas, _scene.view, batch);
        } else {
            layer.drawable->DrawCanvas(batch);
        }
    }
}

void Renderer::ClearBars(glm::ivec2 size) {
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::Draw(World& world, glm::ivec2 target, glm::ivec2 origin) {
    _stats = RenderStats{};
    if (target.x <= 0 || target.y <= 0) {
        return;
    }
    glViewport(origin.x, origin.y, target.x, target.y);
    // The clear keeps to the game's rectangle; the scissor stays on for the frame, so no draw
    // strays into the bars either.
    glEnable(GL_SCISSOR_TEST);
    glScissor(origin.x, origin.y, target.x, target.y);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(kSkyColour.r, kSkyColour.g, kSkyColour.b, kSkyColour.a);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    _collector.Collect(world, target, _scene);
    const SceneDrawCounts scene = _sceneRenderer.Draw(_scene);
    _stats.drawCalls += scene.drawCalls;
    _stats.triangles = scene.triangles;
    _stats.meshInstances = _scene.InstanceCount();
    _stats.sprites = _scene.sprites.size();

    const InputState* screen = world.System<InputState>();
    _canvas.Reset(screen != nullptr ? glm::vec2(screen->screenWidth(), screen->screenHeight()) : glm::vec2(target));
    PaintCanvas(world, _canvas);
    _stats.drawCalls += _canvasRenderer.Draw(_canvas);
    _stats.canvasQuads = _canvas.quadCount();
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace Engine::Render
