#pragma once
// The frame's Render phase in a window: draws the world with the attached Renderer into the
// bound framebuffer at the screen size (the world's InputState), in the game's rectangle of the
// framebuffer when the shell letterboxes it (SetViewport; the bars are cleared to black). The
// world owns this system;
// the shell that owns the renderer and its GL context attaches it while it runs and detaches
// it before the context goes, so with nothing attached the phase draws nothing.

#include "platform/render/GameViewport.h"
#include "platform/scene/World.h"

namespace Engine::Render {

class Renderer;

class RenderSystem final : public WorldSystem {
public:
    // The world's render system, added on first use.
    static RenderSystem& Of(World& world);

    void Attach(Renderer* renderer) { _renderer = renderer; }
    Renderer* renderer() const { return _renderer; }
    // The whole framebuffer and the game's rectangle in it, for the frames that follow.
    void SetViewport(glm::ivec2 framebuffer, const ViewportRect& viewport) {
        _framebuffer = framebuffer;
        _viewport = viewport;
    }

    void Render(World& world) override;

private:
    Renderer* _renderer = nullptr;  // observed; owned by the running shell
    glm::ivec2 _framebuffer{0};     // zero: the game fills the framebuffer
    ViewportRect _viewport;
};

}  // namespace Engine::Render
