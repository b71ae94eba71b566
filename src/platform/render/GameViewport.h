#pragma once
// Where the portrait game sits on a screen of any shape, shared by the desktop window and the web
// page. The game is laid out for portrait screens no wider than 9:16; on a wider screen (a
// landscape window, a tablet, a phone held sideways) it is drawn in the largest centred 9:16
// rectangle and the rest is a bar, never stretched. The world's screen size is that rectangle,
// and pointer positions are taken relative to its bottom-left corner.
// Does not scale the UI itself: the canvases do that against the rectangle they are given.

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace Engine {

// The widest screen (width over height) the portrait layout is made for.
inline constexpr float kWidestGameAspect = 9.0f / 16.0f;

struct ViewportRect {
    glm::ivec2 origin{0};  // pixels from the framebuffer's bottom-left
    glm::ivec2 size{0};

    bool operator==(const ViewportRect&) const = default;
};

// The game's rectangle in a framebuffer of `framebuffer` pixels; empty for an empty framebuffer.
ViewportRect LetterboxViewport(glm::ivec2 framebuffer, float widestAspect = kWidestGameAspect);

// A framebuffer point (pixels from the bottom-left) relative to the game's rectangle.
glm::vec2 ToViewport(glm::vec2 framebufferPoint, const ViewportRect& viewport);

// The size to open a portrait window at: `preferred` (screen coordinates), shrunk with its
// aspect kept so that it fits inside `workArea` less `margin` for the window's frame. A work area
// that is unknown (zero) leaves `preferred` as it is.
glm::ivec2 FitWindowToWorkArea(glm::ivec2 preferred, glm::ivec2 workArea, glm::ivec2 margin);

}  // namespace Engine
