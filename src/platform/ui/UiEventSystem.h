#pragma once
// The user-interface event system: a world system that, at the start of each frame after the
// pointer has been latched (platform/InputState.h), turns the primary pointer into UI events
// (PointerEvents.h), and lays out every active canvas once a frame, before drawing:
//   - down: the topmost visible raycast-target graphic under the pointer (Raycast) is hit; its
//     nearest pointer-down handler gets the press, and its nearest click handler is remembered;
//   - up: the remembered press's up handler is told, and its click handler gets a click when the
//     pointer is still over an element whose nearest click handler is that same one.
// Only screen-space canvases take the pointer. An error escaping a handler is logged and the
// frame goes on, as with component callbacks. Handlers may hide, show or destroy elements.
// Does not: hover, drag, scroll, keyboard focus or multi-touch. Game code that reads the pointer
// itself (the runner, the merge input) still sees every press; Raycast tells it what the UI took.

#include <glm/vec2.hpp>

#include "platform/scene/Action.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace Engine::UI {

class Graphic;

class UiEventSystem final : public WorldSystem {
public:
    // The topmost graphic under a screen point (pixels from the bottom-left), or nullptr.
    static Graphic* Raycast(const World& world, const glm::vec2& screenPoint);

    // Hears every click just before it reaches its button or toggle (a tap sound listens here).
    Action<>& onClick() { return _onClick; }

    // A hit test lays out the rectangles it tests itself (RectTransform::ScreenRect), so the
    // pointer needs no layout of its own here.
    void BeginFrame(World& world) override;
    // Lays out before drawing, after tweens and game code changed rectangles during the frame.
    void Render(World& world) override;

private:
    void Release(World& world, const glm::vec2& position);
    void Press(World& world, const glm::vec2& position);

    Ref<Component> _pressUp;     // the press's up handler
    Ref<Component> _pressClick;  // the press's click handler
    glm::vec2 _pressPosition{0.0f};
    Action<> _onClick;
};

}  // namespace Engine::UI
