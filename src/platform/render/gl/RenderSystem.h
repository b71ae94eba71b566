#pragma once
// The frame's Render phase in a window: draws the world with the attached Renderer into the
// bound framebuffer at the screen size (the world's InputState). The world owns this system;
// the shell that owns the renderer and its GL context attaches it while it runs and detaches
// it before the context goes, so with nothing attached the phase draws nothing.

#include "platform/scene/World.h"

namespace Engine::Render {

class Renderer;

class RenderSystem final : public WorldSystem {
public:
    // The world's render system, added on first use.
    static RenderSystem& Of(World& world);

    void Attach(Renderer* renderer) { _renderer = renderer; }
    Renderer* renderer() const { return _renderer; }

    void Render(World& world) override;

private:
    Renderer* _renderer = nullptr;  // observed; owned by the running shell
};

}  // namespace Engine::Render
