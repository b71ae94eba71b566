#include "platform/render/gl/RenderSystem.h"

#include "platform/render/gl/Renderer.h"
#include "platform/scene/InputState.h"

namespace Engine::Render {

RenderSystem& RenderSystem::Of(World& world) {
    if (RenderSystem* existing = world.System<RenderSystem>()) {
        return *existing;
    }
    return world.AddSystem<RenderSystem>();
}

void RenderSystem::Render(World& world) {
    if (_renderer == nullptr) {
        return;
    }
    const InputState* screen = world.System<InputState>();
    const glm::ivec2 size = screen != nullptr
                                ? glm::ivec2(screen->screenWidth(), screen->screenHeight())
                                : glm::ivec2(InputState::kDefaultScreenWidth, InputState::kDefaultScreenHeight);
    if (_framebuffer.x > 0 && _framebuffer.y > 0 && _viewport.size != _framebuffer) {
        Renderer::ClearBars(_framebuffer);
        _renderer->Draw(world, size, _viewport.origin);
        return;
    }
    _renderer->Draw(world, size);
}

}  // namespace Engine::Render
