#include "platform/render/gl/RenderSystem.h"

#include "platform/scene/InputState.h"
#include "platform/render/gl/Renderer.h"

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
    _renderer->Draw(world, size);
}

}  // namespace Engine::Render
